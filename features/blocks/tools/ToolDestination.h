#pragma once

namespace ornivel {

// The screen a tool of the catalogue opens.
enum class ToolDestination { inpainting, outpaint, imageRemix, batchUpscale };

} // namespace ornivel
