#pragma once

#include "platform/core/Image.h"
#include "ui/tips/ComponentOnboardingProtocol.h"

namespace ornivel {

// The host of a reference-image control.
class UnclipViewDelegate : public ComponentOnboardingProtocol {
public:
    // The new reference image; a null image when it was removed.
    virtual void unclipImageDidChange(const Image& image) = 0;
    virtual void unclipPinDidChange(bool pinned) = 0;
};

} // namespace ornivel
