#pragma once

#include "data/api/GenerationCompletion.h"
#include "platform/core/Image.h"

namespace ornivel {

// Upscales one result picture.
class EnhanceImageProtocol {
public:
    virtual ~EnhanceImageProtocol() = default;
    virtual void execute(const Image& image, ImageCompletion completion) = 0;
};

} // namespace ornivel
