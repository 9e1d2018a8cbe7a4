/*
 * Keeps one container for the process, built on first use, with a mutex guarding both it and the
 * assembly function. install has to come before the first get, which aborts without a container.
 */
#include "platform/di/SharedContainer.h"

#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"

#include <cstdlib>
#include <mutex>

namespace ornivel {

namespace {
struct State {
    std::mutex mutex;
    SharedContainer::Assembly assembly = nullptr;
    std::unique_ptr<Container> container;
};

State& state()
{
    // Deliberately leaked: services may still be reached while statics are torn down.
    static auto* s = new State();
    return *s;
}
} // namespace

bool SharedContainer::install(Assembly assembly)
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.container) return false;
    s.assembly = assembly;
    return true;
}

Container* SharedContainer::tryGet()
{
    State& s = state();
    const std::lock_guard lock(s.mutex);
    // Built under the lock, so a second thread waits and gets the same container. The mutex is not
    // recursive: the assembly must not call SharedContainer itself.
    if (!s.container && s.assembly) s.container = s.assembly();
    return s.container.get();
}

Container& SharedContainer::get()
{
    Container* container = tryGet();
    if (!container) {
        Diagnostics::log(QStringLiteral("SharedContainer::get"),
                         QStringLiteral("no container assembly is installed; link the program's resolver"));
        std::abort();
    }
    return *container;
}

} // namespace ornivel
