#pragma once

#include <QString>

#include <functional>

namespace ornivel {

// The shell's local notifications as the screens reach them, resolved from the shared container:
// the permission question and the notification that confirms a save.
class OrnivelLocalNorificationsProtocol {
public:
    virtual ~OrnivelLocalNorificationsProtocol();

    // Whether notifications may be delivered; asks for alerts, badges and sounds when the user
    // was never asked. The completion runs once, not necessarily on the main thread.
    virtual void requestAuthorization(std::function<void(bool allowed)> completion) = 0;
    // Schedules a notification with the title when allowed; otherwise says why on the console.
    virtual void trigger(const QString& title) = 0;
};

} // namespace ornivel
