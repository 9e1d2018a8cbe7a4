#pragma once

namespace ornivel {

// "Main"/"ModeSelectionViewController": the list of remix modes.
void registerRemixModeScreens();

} // namespace ornivel
