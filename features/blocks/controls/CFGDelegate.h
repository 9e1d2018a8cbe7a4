#pragma once

#include "ui/tips/ComponentOnboardingProtocol.h"

namespace ornivel {

// The host of a guidance-scale control.
class CFGDelegate : public ComponentOnboardingProtocol {
public:
    virtual void cfgPinDidChange(bool pinned) = 0;
    virtual void cfgValueDidChange(float value) = 0;
};

} // namespace ornivel
