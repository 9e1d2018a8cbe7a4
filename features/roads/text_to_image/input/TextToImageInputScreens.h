#pragma once

namespace ornivel {

// Registers the text-to-image home tab and input in storyboard "Home", and a stand-in under the
// result screen's identifier while no result screen is registered.
void registerTextToImageInputScreens();

} // namespace ornivel
