#pragma once

namespace ornivel {

// "PhotoLab"/"CropViewController": the crop step of the photo lab; "PhotoLab"/
// "cropConfirmViewController": its confirmation screen.
void registerCropScreens();

} // namespace ornivel
