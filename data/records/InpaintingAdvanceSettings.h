/*
 * Supplies the label texts of the inpainting settings rows to the lookups in RawValue.h.
 */
#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// Rows of the inpainting advanced settings.
enum class InpaintingAdvanceSettings { negativePrompt, cgfScale, seed };

template <>
struct RawValues<InpaintingAdvanceSettings> {
    // A new case needs a pair here too: without one, rawValue returns an empty string and allCases
    // leaves the case out.
    static constexpr std::array table{
        std::pair{InpaintingAdvanceSettings::negativePrompt, "Negative Prompt"},
        std::pair{InpaintingAdvanceSettings::cgfScale, "CGF Scale"},
        std::pair{InpaintingAdvanceSettings::seed, "Seed"},
    };
};

} // namespace ornivel
