#pragma once

#include <functional>

namespace ornivel {

// The screen that showed the explanation: what to go on with once it has gone.
class VariateSettingsOnboardingViewControllerDelegate {
public:
    virtual ~VariateSettingsOnboardingViewControllerDelegate() = default;
    virtual std::function<void()> variateOnboardingDisappearCompletionHandler() const = 0;
};

} // namespace ornivel
