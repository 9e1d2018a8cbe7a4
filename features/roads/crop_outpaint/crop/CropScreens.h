#pragma once

namespace ornivel {

// "PhotoLab"/"CropViewController": the crop step of the photo lab.
void registerCropScreens();

} // namespace ornivel
