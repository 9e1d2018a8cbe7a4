/*
 * Registers the two "MagicFill" factories, one for the generative-fill screen and one for its
 * panel; the screen's constructor asks Storyboard for the panel, so registering first lets it come
 * from here.
 */
#include "features/roads/inpainting/fill/FillScreens.h"

#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerFillScreens()
{
    Storyboard::registerFactory(GenerativeFillViewController::kStoryboard, GenerativeFillViewController::kIdentifier,
                                [] { return std::make_shared<GenerativeFillViewController>(); });
    Storyboard::registerFactory(PhotoEditorViewController::kStoryboard, PhotoEditorViewController::kIdentifier,
                                [] { return std::make_shared<PhotoEditorViewController>(); });
}

} // namespace ornivel
