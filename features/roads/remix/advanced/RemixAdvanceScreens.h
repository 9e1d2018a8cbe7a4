#pragma once

namespace ornivel {

// "AdvanceSettings"/"IRAdvanceNav": the remix advanced-settings sheet.
void registerRemixAdvanceScreens();

} // namespace ornivel
