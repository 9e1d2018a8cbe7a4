#pragma once

#include "ui/tips/ComponentOnboardingProtocol.h"

#include <QtGlobal>

#include <optional>

namespace ornivel {

// The host of a seed control.
class SeedDelegate : public ComponentOnboardingProtocol {
public:
    // The field as a number; none when it is empty or holds no valid number.
    virtual void seedDidChange(std::optional<quint64> seed) = 0;
    virtual void seedPinDidChange(bool pinned) = 0;
    virtual void fixedSeedDidChange(bool fixed) = 0;
};

} // namespace ornivel
