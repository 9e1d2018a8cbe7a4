/*
 * Turns Qt's reachability and captive-portal news into path reports that reach a handler on a
 * queue the caller supplies. start() registers the monitor's shared state, connects to the
 * desktop's signals and sends a first report; cancel() ends the monitor for good. A process-wide
 * override, when set, takes the place of the desktop's answer. One mutex guards each state and
 * another guards the registry and the override; the two are never held together.
 */
#include "platform/net/NetworkPathMonitor.h"

#include "platform/dispatch/SerialQueue.h"

#include <QObject>

#include <algorithm>
#include <mutex>
#include <vector>

namespace ornivel {

struct NetworkPathMonitor::State {
    std::mutex mutex;
    UpdateHandler handler;
    std::shared_ptr<SerialQueue> queue;
    std::unique_ptr<QObject> context; // ends the connection to the desktop's reports
    bool started = false;
    bool cancelled = false;

    // The running monitors, for the test switch; under registryMutex().
    static std::vector<std::weak_ptr<State>>& running()
    {
        static std::vector<std::weak_ptr<State>> monitors;
        return monitors;
    }

    // Any thread.
    void report(const NetworkPath& path, const std::shared_ptr<State>& self)
    {
        std::lock_guard lock(mutex);
        if (!started || cancelled || !queue) return;
        // The task holds the state weakly: the state holds the queue, so a strong reference in a
        // waiting task would close a cycle and keep both alive.
        queue->async([weak = std::weak_ptr<State>(self), path] {
            auto state = weak.lock();
            if (!state) return;
            UpdateHandler handler;
            {
                // A report queued before cancel() is dropped here. The handler is copied and
                // called after the lock is released, so it may itself call cancel() or
                // setPathUpdateHandler(), which take this mutex.
                std::lock_guard lock(state->mutex);
                if (state->cancelled) return;
                handler = state->handler;
            }
            if (handler) handler(path);
        });
    }
};

namespace {

std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<NetworkPathStatus>& overrideStatus()
{
    static std::optional<NetworkPathStatus> status;
    return status;
}

QNetworkInformation* desktopInformation()
{
    // Loading is tried once per process. When no backend loads, or it cannot tell reachability,
    // callers get null and currentPath() assumes a usable path.
    static const bool loaded = QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend();
    auto* information = loaded ? QNetworkInformation::instance() : nullptr;
    if (information && !information->supports(QNetworkInformation::Feature::Reachability)) return nullptr;
    return information;
}

} // namespace

NetworkPathMonitor::NetworkPathMonitor()
    : d(std::make_shared<State>())
{
}

NetworkPathMonitor::~NetworkPathMonitor()
{
    cancel();
}

void NetworkPathMonitor::setPathUpdateHandler(UpdateHandler handler)
{
    std::lock_guard lock(d->mutex);
    d->handler = std::move(handler);
}

void NetworkPathMonitor::start(std::shared_ptr<SerialQueue> queue)
{
    if (!queue) return;
    {
        std::lock_guard lock(d->mutex);
        // A monitor starts once: a second start, or one after cancel(), does nothing, so a running
        // monitor keeps its first queue.
        if (d->started || d->cancelled) return;
        d->started = true;
        d->queue = std::move(queue);
        d->context = std::make_unique<QObject>();
    }
    {
        std::lock_guard lock(registryMutex());
        State::running().push_back(d);
    }
    if (auto* information = desktopInformation()) {
        const auto reportCurrent = [weak = std::weak_ptr<State>(d)] {
            if (auto state = weak.lock()) state->report(currentPath(), state);
        };
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, d->context.get(), reportCurrent);
        QObject::connect(information, &QNetworkInformation::isBehindCaptivePortalChanged, d->context.get(), reportCurrent);
    }
    d->report(currentPath(), d);
}

void NetworkPathMonitor::cancel()
{
    // Moved out of the state so that both are let go after the locks: locals end in reverse order,
    // the registry lock first.
    std::unique_ptr<QObject> context;
    std::shared_ptr<SerialQueue> queue;
    {
        std::lock_guard lock(d->mutex);
        if (d->cancelled) return;
        d->cancelled = true;
        context = std::move(d->context);
        queue = std::move(d->queue);
    }
    std::lock_guard lock(registryMutex());
    auto& monitors = State::running();
    monitors.erase(std::remove_if(monitors.begin(), monitors.end(),
                                  [this](const std::weak_ptr<State>& s) {
                                      // Entries whose state has already gone are swept out along
                                      // with this one.
                                      auto state = s.lock();
                                      return !state || state == d;
                                  }),
                   monitors.end());
    // The queue goes when its last holder lets go; its queued reports find the monitor cancelled.
}

bool NetworkPathMonitor::isRunning() const
{
    std::lock_guard lock(d->mutex);
    return d->started && !d->cancelled;
}

NetworkPath NetworkPathMonitor::currentPath()
{
    if (const auto pinned = testOverride()) return {*pinned};
    if (auto* information = desktopInformation())
        return {statusFor(information->reachability(), information->isBehindCaptivePortal())};
    return {NetworkPathStatus::satisfied};
}

NetworkPathStatus NetworkPathMonitor::statusFor(QNetworkInformation::Reachability reachability, bool behindCaptivePortal)
{
    // The portal is checked first, so Online behind a portal gives requiresConnection. Without a
    // portal, Unknown counts as usable, while Local and Site, which stop short of the internet, do
    // not.
    if (behindCaptivePortal) return NetworkPathStatus::requiresConnection;
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
    case QNetworkInformation::Reachability::Unknown:
        return NetworkPathStatus::satisfied;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return NetworkPathStatus::unsatisfied;
    }
    return NetworkPathStatus::satisfied;
}

void NetworkPathMonitor::setTestOverride(std::optional<NetworkPathStatus> status)
{
    std::vector<std::shared_ptr<State>> monitors;
    {
        std::lock_guard lock(registryMutex());
        overrideStatus() = status;
        for (const auto& weak : State::running()) {
            if (auto state = weak.lock()) monitors.push_back(std::move(state));
        }
    }
    // The registry lock must be released by now: currentPath() takes it again through
    // testOverride(), and std::mutex is not recursive. After the override is cleared with nullopt,
    // this reports the desktop's own status again.
    const NetworkPath path = currentPath();
    for (const auto& state : monitors) state->report(path, state);
}

std::optional<NetworkPathStatus> NetworkPathMonitor::testOverride()
{
    std::lock_guard lock(registryMutex());
    return overrideStatus();
}

} // namespace ornivel
