#pragma once

namespace ornivel {

// Registers the model and style pickers under "ModelStyleSelection": a host instantiates one by
// its identifier and calls its setup() before presenting it.
void registerModelStylePickerScreens();

} // namespace ornivel
