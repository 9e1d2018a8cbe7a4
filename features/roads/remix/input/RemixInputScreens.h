#pragma once

namespace ornivel {

// "Home"/"IRSingleViewController" (the remix form) and "Home"/"ImageRemixBaseViewController"
// (the remix home).
void registerRemixInputScreens();

} // namespace ornivel
