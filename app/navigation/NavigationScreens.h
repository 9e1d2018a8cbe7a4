#pragma once

#include <QStringList>

namespace ornivel {

// The storyboard "Home"'s tabs of the home tab bar, in order, by identifier; the image-remix and
// inpainting homes are dropped when the tab bar loads.
QStringList homeTabIdentifiers();

// Registers "HomeNavigationController" and "HomeTabController" with the storyboard "Home". The
// tab bar takes each of its tabs from "Home" by identifier; a tab whose screen is not registered
// yet is an empty screen, so that the bar keeps its two tabs. Call once at start.
void registerNavigationScreens();

} // namespace ornivel
