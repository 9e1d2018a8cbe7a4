#pragma once

namespace ornivel {

// Registers the advanced-settings sheet ("AdvanceSettings" / "TTIAdvanceNav") and the
// text-to-image edit sheet ("TTIEdit" / "TTIEditBottomViewController", carried by its TTIEditNav).
void registerAdvanceSettingsScreens();

} // namespace ornivel
