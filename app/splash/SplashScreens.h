#pragma once

namespace ornivel {

// Registers the splash screen as the initial screen of the storyboard "Splash" (identifier
// "SplashViewController"). Call once at start, before the scene connects.
void registerSplashScreens();

} // namespace ornivel
