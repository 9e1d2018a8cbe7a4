#pragma once

namespace ornivel {

// Registers the side-menu screen ("SideMenu" / "OrnivelSideMenuViewController") with the
// storyboards. Call once at start.
void registerSideMenuScreens();

} // namespace ornivel
