/*
 * Ties the photo lab's screen identifiers to factories that build a new controller at each call,
 * and has to run before a screen is instantiated by identifier.
 */
#include "features/roads/sources/photolab/PhotoLabScreens.h"

#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/photolab/MultiImagePickerViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/photolab/PhotoLabConfigurable.h"

namespace ornivel {

void registerPhotoLabScreens()
{
    const QString storyboard = PhotoLabConfigurable::kStoryboard;
    // Given no picker, the lab constructs its own root GalleryViewController directly, without the
    // factory registered next.
    Storyboard::registerFactory(storyboard, PhotoLabConfigurable::kIdentifier,
                                [] { return std::make_shared<PhotoLabNavController>(); });
    Storyboard::registerFactory(storyboard, GalleryViewController::kIdentifier,
                                [] { return std::make_shared<GalleryViewController>(); });
    Storyboard::registerFactory(storyboard, MultiImagePickerViewController::kIdentifier,
                                [] { return std::make_shared<MultiImagePickerViewController>(); });
}

} // namespace ornivel
