#pragma once

#include "data/records/RawValue.h"

#include <array>
#include <utility>

namespace ornivel {

// The fixed control modes of image remix; the text is the control parameter sent.
enum class CNMode { scribble, depth, openpose };

template <>
struct RawValues<CNMode> {
    static constexpr std::array table{
        std::pair{CNMode::scribble, "scribble"},
        std::pair{CNMode::depth, "depth"},
        std::pair{CNMode::openpose, "openpose"},
    };
};

} // namespace ornivel
