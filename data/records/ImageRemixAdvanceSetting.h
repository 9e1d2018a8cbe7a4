/*
 * Ties the remix settings rows to their label texts, which is what rawValue, fromRawValue and
 * allCases look up.
 */
#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// Rows of the remix advanced settings.
enum class ImageRemixAdvanceSetting { negativePrompt, strength, cgfScale, seed };

template <>
struct RawValues<ImageRemixAdvanceSetting> {
    // fromRawValue compares the whole text with its case, so "Seed" gives seed but "seed" gives
    // none.
    static constexpr std::array table{
        std::pair{ImageRemixAdvanceSetting::negativePrompt, "Negative Prompt"},
        std::pair{ImageRemixAdvanceSetting::strength, "Image Strength"},
        std::pair{ImageRemixAdvanceSetting::cgfScale, "CGF Scale"},
        std::pair{ImageRemixAdvanceSetting::seed, "Seed"},
    };
};

} // namespace ornivel
