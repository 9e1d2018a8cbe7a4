/*
 * Registers factories for the outpaint screen and its ratio panel under their storyboard names and
 * identifiers, so that storyboard lookups can build them; each factory call returns a new shared
 * instance.
 */
#include "features/roads/crop_outpaint/uncrop/OutpaintScreens.h"

#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

void registerOutpaintScreens()
{
    Storyboard::registerFactory(OutpaintViewController::kStoryboard, OutpaintViewController::kIdentifier,
                                [] { return std::make_shared<OutpaintViewController>(); });
    Storyboard::registerFactory(AspectRatioSelectionViewController::kStoryboard, AspectRatioSelectionViewController::kIdentifier,
                                [] { return std::make_shared<AspectRatioSelectionViewController>(); });
}

} // namespace ornivel
