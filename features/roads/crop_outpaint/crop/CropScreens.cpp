/*
 * Registers one factory for each of the two crop screens under the photo lab's storyboard name;
 * each factory call builds a new controller, so no state carries over from an earlier visit to the
 * step.
 */
#include "features/roads/crop_outpaint/crop/CropScreens.h"

#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/crop_outpaint/crop/cropConfirmViewController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/photolab/PhotoLabConfigurable.h"

namespace ornivel {

void registerCropScreens()
{
    Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kCropIdentifier,
                                [] { return std::make_shared<CropViewController>(); });
    Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, cropConfirmViewController::kIdentifier,
                                [] { return std::make_shared<cropConfirmViewController>(); });
}

} // namespace ornivel
