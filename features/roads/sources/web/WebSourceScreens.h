#pragma once

namespace ornivel {

// Registers the three web sources in storyboard "PhotoLab" under their class names.
void registerWebSourceScreens();

} // namespace ornivel
