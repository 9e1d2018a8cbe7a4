#pragma once

namespace ornivel {

// "EditBottomSheet"/"IPEditNav": the inpainting edit sheet in its navigation controller.
void registerIPEditScreens();

} // namespace ornivel
