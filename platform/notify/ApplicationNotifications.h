#pragma once

#include <QString>

namespace ornivel {

// The application's own notifications on the default centre, taken from the state the window
// system reports. willEnterForeground: the app is active again after it was not; on a desktop,
// its window became the active one again after another program's window was.
class ApplicationNotifications {
public:
    static const QString willEnterForeground;

    // Starts posting from the application's state as it is now; later calls do nothing.
    static void install();
};

} // namespace ornivel
