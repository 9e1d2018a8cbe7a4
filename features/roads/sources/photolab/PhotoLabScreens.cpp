#include "features/sources/photolab/PhotoLabScreens.h"

#include "features/sources/photolab/GalleryViewController.h"
#include "features/sources/photolab/MultiImagePickerViewController.h"
#include "features/sources/photolab/PhotoLabNavController.h"
#include "platform/kit/Storyboard.h"
#include "ui/photolab/PhotoLabConfigurable.h"

namespace ornivel {

void registerPhotoLabScreens()
{
    const QString storyboard = PhotoLabConfigurable::kStoryboard;
    Storyboard::registerFactory(storyboard, PhotoLabConfigurable::kIdentifier,
                                [] { return std::make_shared<PhotoLabNavController>(); });
    Storyboard::registerFactory(storyboard, GalleryViewController::kIdentifier,
                                [] { return std::make_shared<GalleryViewController>(); });
    Storyboard::registerFactory(storyboard, MultiImagePickerViewController::kIdentifier,
                                [] { return std::make_shared<MultiImagePickerViewController>(); });
}

} // namespace ornivel
