#pragma once

#include "platform/dispatch/ManualScheduler.h"

#include <memory>

namespace ornivel {

// For tests: installs a fresh ManualScheduler as the current scheduler and puts the previous
// one back when it goes out of scope.
class ManualClockScope {
public:
    ManualClockScope();
    ~ManualClockScope();
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;

    ManualScheduler& clock();

private:
    std::shared_ptr<ManualScheduler> m_clock;
    std::shared_ptr<Scheduler> m_previous;
};

} // namespace ornivel
