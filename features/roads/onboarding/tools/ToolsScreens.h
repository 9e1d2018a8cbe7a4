#pragma once

namespace ornivel {

// Registers the tools screen ("Home"/"ToolsViewController"). Call once at start.
void registerToolsScreens();

} // namespace ornivel
