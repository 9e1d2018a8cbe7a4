#pragma once

namespace ornivel {

// The host of the setting components (guidance scale, seed, steps, reference image, negative
// prompt): whether they may offer their one-time tips, and when one opens or closes.
class ComponentOnboardingProtocol {
public:
    virtual ~ComponentOnboardingProtocol() = default;
    virtual bool allowsComponentOnboarding() { return false; }
    virtual void componentOnboardingDidChange(bool isActive) {}
};

} // namespace ornivel
