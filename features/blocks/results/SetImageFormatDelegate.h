#pragma once

#include "data/config/ImageSaveFormat.h"

#include <optional>

namespace ornivel {

// Told after each choice in the format picker, with the format as stored afterwards.
class SetImageFormatDelegate {
public:
    virtual ~SetImageFormatDelegate() = default;
    virtual void didUpdateImageFormat(std::optional<ImageSaveFormat> format) = 0;
};

} // namespace ornivel
