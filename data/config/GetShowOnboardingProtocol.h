#pragma once

namespace ornivel {

// Remote configuration "enable_general_onboarding": whether the first-run onboarding may be shown;
// false before any configuration. Read synchronously, anew on every call; never fails.
class GetShowOnboardingProtocol {
public:
    virtual ~GetShowOnboardingProtocol() = default;
    virtual bool execute() const = 0;
};

} // namespace ornivel
