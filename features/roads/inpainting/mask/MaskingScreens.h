#pragma once

namespace ornivel {

// "PhotoLab"/"MaskingViewController": the mask step of the photo lab.
void registerMaskingScreens();

} // namespace ornivel
