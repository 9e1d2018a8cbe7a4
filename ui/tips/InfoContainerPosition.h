#pragma once

namespace ornivel {

// Where a tip's bubble sits relative to the cut-out.
enum class InfoContainerPosition { above, below };

} // namespace ornivel
