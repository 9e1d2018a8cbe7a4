#pragma once

namespace ornivel {

// "Result"/"IPResultViewController": the inpainting result screen.
void registerIPResultScreens();

} // namespace ornivel
