#pragma once

namespace ornivel {

// Which tool the shared sample-assets home serves.
enum class PaintingType { inpaint, outpaint };

} // namespace ornivel
