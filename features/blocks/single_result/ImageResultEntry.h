#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

// One entry of the image results grid: a result, or a placeholder while its request runs. run
// tells which run of requests the entry belongs to, so that a run's replies find its own entries.
struct ImageResultEntry {
    std::optional<Image> image;
    int run = 0;
    bool operator==(const ImageResultEntry&) const = default;
};

} // namespace ornivel
