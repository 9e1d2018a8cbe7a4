/*
 * Ties each picture source to its text through a lookup table.
 */
#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// The picture sources of the gallery screen.
enum class AssetSource { gallery, browseArt, unsplash, google };

template <>
struct RawValues<AssetSource> {
    // The array takes its size from these rows, so a new enumerator compiles without one; add its
    // row by hand.
    static constexpr std::array table{
        std::pair{AssetSource::gallery, "Gallery"},
        std::pair{AssetSource::browseArt, "Browse Art"},
        std::pair{AssetSource::unsplash, "Unsplash"},
        std::pair{AssetSource::google, "Google"},
    };
};

} // namespace ornivel
