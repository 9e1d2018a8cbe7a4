#pragma once

namespace ornivel {

// "MagicFill"/"GenerativeFillViewController" and "MagicFill"/"PhotoEditorViewController": the
// generative-fill screen and its panel.
void registerFillScreens();

} // namespace ornivel
