#pragma once

namespace ornivel {

// Registers the theme sheet's interface pieces (the "ThemeView" card nib). Call once at start.
void registerThemeScreens();

} // namespace ornivel
