#pragma once

namespace ornivel {

// Registers the face-swap home in the storyboard "FaceSwap".
void registerFaceSwapScreens();

} // namespace ornivel
