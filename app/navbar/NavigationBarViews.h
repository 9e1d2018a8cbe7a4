#pragma once

namespace ornivel {

// Registers the top bar's nib ("BaseControllersNavigationBarView"). Call once at start.
void registerNavigationBarViews();

} // namespace ornivel
