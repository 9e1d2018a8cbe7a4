#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// A rating, sent as a feedback request's "feedbackType".
enum class feedbackType { GOOD, BAD };

template <>
struct RawValues<feedbackType> {
    static constexpr std::array table{
        std::pair{feedbackType::GOOD, "GOOD"},
        std::pair{feedbackType::BAD, "BAD"},
    };
};

} // namespace ornivel
