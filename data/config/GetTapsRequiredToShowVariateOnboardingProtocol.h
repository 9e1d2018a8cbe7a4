#pragma once

#include <QtGlobal>

namespace ornivel {

// Remote configuration "taps_to_show_variate_onboarding": the save taps after which the variate and
// bulk-save tips show; 5 before any configuration. Read synchronously, anew on every call; never
// fails.
class GetTapsRequiredToShowVariateOnboardingProtocol {
public:
    virtual ~GetTapsRequiredToShowVariateOnboardingProtocol() = default;
    virtual qint64 execute() const = 0;
};

} // namespace ornivel
