#pragma once

#include "platform/net/NetworkPath.h"

#include <QNetworkInformation>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class SerialQueue;

// Watches whether the machine has a usable network path and reports on a serial queue of the
// caller's: once shortly after start(), then at every change the desktop announces. The desktop's
// network information (QNetworkInformation) is used where a backend is present; without one the
// path is taken as usable and never changes.
//
// Tests switch the source with setTestOverride(): every running monitor then reports the given
// status, once for each call, equal values included.
//
// start(), cancel() and setTestOverride() belong to the main thread; the handler runs on the
// queue, never after cancel() has returned unless it had already begun.
class NetworkPathMonitor {
public:
    using UpdateHandler = std::function<void(const NetworkPath& path)>;

    NetworkPathMonitor();
    ~NetworkPathMonitor(); // cancels
    NetworkPathMonitor(const NetworkPathMonitor&) = delete;
    NetworkPathMonitor& operator=(const NetworkPathMonitor&) = delete;

    // Set before start(); a handler set later takes the reports from then on.
    void setPathUpdateHandler(UpdateHandler handler);

    // Starts reporting on the queue, which the monitor keeps until it is cancelled. A second
    // start, or one after cancel(), does nothing: a monitor runs once.
    void start(std::shared_ptr<SerialQueue> queue);
    void cancel();
    bool isRunning() const;

    // The path as the source gives it now.
    static NetworkPath currentPath();
    // How the desktop's reachability reads as a path. An unknown reachability (a backend that
    // cannot tell) counts as usable; a captive portal does not.
    static NetworkPathStatus statusFor(QNetworkInformation::Reachability reachability, bool behindCaptivePortal);

    static void setTestOverride(std::optional<NetworkPathStatus> status);
    static std::optional<NetworkPathStatus> testOverride();

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace ornivel
