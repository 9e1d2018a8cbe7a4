#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// The feature a picker, a setting or a favourite belongs to; favourites are stored under
// these texts.
enum class FeatureType { textToImage, remix, inPainting, sketch };

template <>
struct RawValues<FeatureType> {
    static constexpr std::array table{
        std::pair{FeatureType::textToImage, "textToImage"},
        std::pair{FeatureType::remix, "remix"},
        std::pair{FeatureType::inPainting, "inPainting"},
        std::pair{FeatureType::sketch, "sketch"},
    };
};

} // namespace ornivel
