#pragma once

namespace ornivel {

// "MagicFill"/"SingleImageResultViewController" and "MagicFill"/"ImageResultsViewController": the
// single-image result screen of generative fill and outpaint, and its results grid.
void registerSingleResultScreens();

} // namespace ornivel
