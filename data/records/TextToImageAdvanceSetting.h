/*
 * Ties the text-to-image settings rows to their label texts for the lookups in RawValue.h.
 */
#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// Rows of the text-to-image advanced settings; their order is the order of the pins.
enum class TextToImageAdvanceSetting { inputImage, negativePrompt, aspectRatio, imageQuality, cgfScale, steps, seed };

template <>
struct RawValues<TextToImageAdvanceSetting> {
    // allCases follows this table, not the enum, so keep both in the same order. The label need
    // not resemble the case name: inputImage gives "Add Image", and only that exact text leads
    // back to it.
    static constexpr std::array table{
        std::pair{TextToImageAdvanceSetting::inputImage, "Add Image"},
        std::pair{TextToImageAdvanceSetting::negativePrompt, "Negative Prompt"},
        std::pair{TextToImageAdvanceSetting::aspectRatio, "Aspect Ratio"},
        std::pair{TextToImageAdvanceSetting::imageQuality, "Image Quality"},
        std::pair{TextToImageAdvanceSetting::cgfScale, "CGF Scale"},
        std::pair{TextToImageAdvanceSetting::steps, "Steps"},
        std::pair{TextToImageAdvanceSetting::seed, "Seed"},
    };
};

} // namespace ornivel
