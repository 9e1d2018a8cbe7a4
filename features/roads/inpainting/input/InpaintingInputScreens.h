#pragma once

namespace ornivel {

// "Home"/"IPSingleViewController" and "Home"/"InpaintingBaseViewController": the inpainting form
// and its start page.
void registerInpaintingInputScreens();

} // namespace ornivel
