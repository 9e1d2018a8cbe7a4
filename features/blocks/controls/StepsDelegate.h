#pragma once

#include "ui/tips/ComponentOnboardingProtocol.h"

namespace ornivel {

// The host of a steps control; it turns the slider value into a whole number.
class StepsDelegate : public ComponentOnboardingProtocol {
public:
    virtual void stepsPinDidChange(bool pinned) = 0;
    virtual void stepsValueDidChange(float value) = 0;
};

} // namespace ornivel
