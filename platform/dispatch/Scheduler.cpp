#include "platform/dispatch/Scheduler.h"

#include "platform/dispatch/EventLoopScheduler.h"

#include <mutex>

namespace ornivel {

namespace {
std::mutex& installMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Scheduler>& installed()
{
    static std::shared_ptr<Scheduler> scheduler;
    return scheduler;
}

const std::shared_ptr<Scheduler>& eventLoopScheduler()
{
    // Never destroyed: timers must not be torn down after the application object is gone.
    static auto* scheduler = new std::shared_ptr<Scheduler>(std::make_shared<EventLoopScheduler>());
    return *scheduler;
}
} // namespace

Scheduler::~Scheduler() = default;

Scheduler& Scheduler::current()
{
    return *currentShared();
}

std::shared_ptr<Scheduler> Scheduler::currentShared()
{
    {
        std::lock_guard lock(installMutex());
        if (installed()) return installed();
    }
    return eventLoopScheduler();
}

void Scheduler::setCurrent(std::shared_ptr<Scheduler> scheduler)
{
    std::shared_ptr<Scheduler> previous;
    {
        std::lock_guard lock(installMutex());
        previous = std::exchange(installed(), std::move(scheduler));
    }
    // `previous` may be the last owner; it goes here, outside the lock.
}

} // namespace ornivel
