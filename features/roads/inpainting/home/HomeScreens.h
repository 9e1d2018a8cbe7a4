#pragma once

namespace ornivel {

// "MagicFill"/"GenerativeFillHomeViewController": the sample-assets home of generative fill and
// outpaint.
void registerGenerativeFillHomeScreens();

} // namespace ornivel
