/*
 * Swaps a new manual clock in for the current scheduler and restores the old one; nested scopes
 * must end in reverse order.
 */
#include "platform/dispatch/ManualClockScope.h"

namespace ornivel {

ManualClockScope::ManualClockScope()
    : m_clock(std::make_shared<ManualScheduler>())
    , m_previous(Scheduler::currentShared())
{
    Scheduler::setCurrent(m_clock);
}

ManualClockScope::~ManualClockScope()
{
    Scheduler::setCurrent(m_previous);
}

ManualScheduler& ManualClockScope::clock()
{
    return *m_clock;
}

} // namespace ornivel
