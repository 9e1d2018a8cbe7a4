#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

// What the photo lab hands back: the picture as picked, its crop and the painted mask.
struct ImageDataset {
    std::optional<Image> original;
    std::optional<Image> cropped;
    std::optional<Image> mask;
};

} // namespace ornivel
