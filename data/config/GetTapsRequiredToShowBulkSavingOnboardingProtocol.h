#pragma once

#include <QtGlobal>

namespace ornivel {

// Remote configuration "taps_to_show_variate_onboarding" again: the bulk-save tip shares the
// variate tip's count, so one key moves both; 5 before any configuration. Read synchronously, anew
// on every call; never fails.
class GetTapsRequiredToShowBulkSavingOnboardingProtocol {
public:
    virtual ~GetTapsRequiredToShowBulkSavingOnboardingProtocol() = default;
    virtual qint64 execute() const = 0;
};

} // namespace ornivel
