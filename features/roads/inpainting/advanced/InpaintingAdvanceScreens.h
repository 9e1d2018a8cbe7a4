#pragma once

namespace ornivel {

// "AdvanceSettings"/"IPAdvanceNav": the inpainting advanced-settings sheet.
void registerInpaintingAdvanceScreens();

} // namespace ornivel
