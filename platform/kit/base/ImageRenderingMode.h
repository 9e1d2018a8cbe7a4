#pragma once

namespace ornivel {

// Original draws a picture in its own colours; Template fills its shape with the tint colour.
enum class ImageRenderingMode { Original, Template };

} // namespace ornivel
