#pragma once

#include "platform/core/Image.h"

namespace ornivel {

// The editors a sample-assets home leads to (the generative-fill and outpaint screens) adopt this,
// so that the tools screens, which make them by identifier, can hand them the chosen picture.
class ToolInputImageReceiver {
public:
    virtual ~ToolInputImageReceiver() = default;
    virtual void setToolInputImage(const Image& image) = 0;
};

} // namespace ornivel
