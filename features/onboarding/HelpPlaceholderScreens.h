#pragma once

namespace ornivel {

// Registers the screens the side menu and the tutorials button open (help, legal, image
// settings, tutorials) with the "Help" storyboard, under their class names. Call once at start.
void registerHelpPlaceholderScreens();

} // namespace ornivel
