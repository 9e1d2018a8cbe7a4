#pragma once

namespace ornivel {

// Remote configuration "enable_textual_onboarding": whether controls offer their textual tips;
// false before any configuration. Read synchronously, anew on every call; never fails.
class GetEnableTextualOnboardingProtocol {
public:
    virtual ~GetEnableTextualOnboardingProtocol() = default;
    virtual bool execute() const = 0;
};

} // namespace ornivel
