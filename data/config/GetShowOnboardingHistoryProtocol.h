#pragma once

namespace ornivel {

// Remote configuration "Show_promptHistory_onboarding": whether the prompt-history onboarding is
// shown at launch; false before any configuration. Read synchronously, anew on every call; never
// fails.
class GetShowOnboardingHistoryProtocol {
public:
    virtual ~GetShowOnboardingHistoryProtocol() = default;
    virtual bool execute() const = 0;
};

} // namespace ornivel
