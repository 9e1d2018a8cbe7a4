#pragma once

namespace ornivel {

// Told when the user has finished the first-run onboarding and it has dismissed itself.
class OnboardingViewControllerDelegate {
public:
    virtual ~OnboardingViewControllerDelegate() = default;
    virtual void onboardingDidFinish() = 0;
};

} // namespace ornivel
