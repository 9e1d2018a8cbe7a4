#pragma once

namespace ornivel {

// Registers the save screen ("Main", "SaveViewController") and the bulk-save sheets ("BulkSave",
// "BulkSaveIntroViewController" and "BulkSaveActionViewController"). Call once at start.
void registerSaveScreens();

} // namespace ornivel
