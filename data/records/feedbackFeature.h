#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// The feature a rated picture came from, sent as a feedback request's "type".
enum class feedbackFeature { TEXT_TO_IMAGE, INPAINTING, IMAGE_REMIX };

template <>
struct RawValues<feedbackFeature> {
    static constexpr std::array table{
        std::pair{feedbackFeature::TEXT_TO_IMAGE, "TEXT_TO_IMAGE"},
        std::pair{feedbackFeature::INPAINTING, "INPAINTING"},
        std::pair{feedbackFeature::IMAGE_REMIX, "IMAGE_REMIX"},
    };
};

} // namespace ornivel
