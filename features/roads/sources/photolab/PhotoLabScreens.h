#pragma once

namespace ornivel {

// Registers the photo lab in storyboard "PhotoLab": "PhotoLabNavController", its picker
// "GalleryViewController" and the multi-image picker "MultiImagePickerViewController".
void registerPhotoLabScreens();

} // namespace ornivel
