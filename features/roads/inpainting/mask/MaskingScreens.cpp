/*
 * Registers a factory for the photo lab's masking identifier that builds a new controller per
 * call; it must run before that screen is requested.
 */
#include "features/roads/inpainting/mask/MaskingScreens.h"

#include "features/roads/inpainting/mask/MaskingViewController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/photolab/PhotoLabConfigurable.h"

namespace ornivel {

void registerMaskingScreens()
{
    Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kMaskingIdentifier,
                                [] { return std::make_shared<MaskingViewController>(); });
}

} // namespace ornivel
