#pragma once

namespace ornivel {

// Every screen of image remix: the form and the home ("Home"), the advanced settings
// ("AdvanceSettings"/"IRAdvanceNav"), the mode list ("Main"/"ModeSelectionViewController"), the
// result screen ("Result"/"IRResultViewController"), the edit sheet ("EditBottomSheet"/"IREditNav")
// and the control-mode introduction ("Main"/"ControlnetIntroViewController").
void registerRemixScreens();

} // namespace ornivel
