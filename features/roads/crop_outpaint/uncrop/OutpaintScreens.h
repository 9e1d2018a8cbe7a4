#pragma once

namespace ornivel {

// "Outpaint"/"OutpaintViewController" and its panel "Outpaint"/"AspectRatioSelectionViewController".
void registerOutpaintScreens();

} // namespace ornivel
