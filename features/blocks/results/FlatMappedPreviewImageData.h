#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

// One page of the full-screen pager: a picture of the collection or one of its variations.
struct FlatMappedPreviewImageData {
    Image image;
    // The collection picture the page belongs to.
    int imageIndex = 0;
    // Which of that picture's variations; none for the picture itself.
    std::optional<int> imageVariationIndex;

    bool operator==(const FlatMappedPreviewImageData&) const = default;
};

} // namespace ornivel
