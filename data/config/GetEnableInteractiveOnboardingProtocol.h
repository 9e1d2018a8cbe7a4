#pragma once

namespace ornivel {

// Remote configuration "enable_interactive_onboarding": the interactive onboarding of the text-to-
// image home; false before any configuration. Read synchronously, anew on every call; never fails.
class GetEnableInteractiveOnboardingProtocol {
public:
    virtual ~GetEnableInteractiveOnboardingProtocol() = default;
    virtual bool execute() const = 0;
};

} // namespace ornivel
