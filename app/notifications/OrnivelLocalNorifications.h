#pragma once

#include "ui/notifications/OrnivelLocalNorificationsProtocol.h"

#include <QString>

#include <functional>

namespace ornivel {

class UserNotificationCenter;

// The local notification that confirms a save to the photo library, a second after it. The
// container hands the shared one to the screens under OrnivelLocalNorificationsProtocol.
class OrnivelLocalNorifications : public OrnivelLocalNorificationsProtocol {
public:
    static QString downloadCompleteTitle() { return QStringLiteral("Download Complete"); }

    // Over UserNotificationCenter::current(); made on first use and never released.
    static OrnivelLocalNorifications& shared();
    explicit OrnivelLocalNorifications(UserNotificationCenter& center);

    // Whether notifications may be delivered; asks when the user was never asked. The completion
    // runs once, on the notification centre's queue, not necessarily the main thread.
    void requestAuthorization(std::function<void(bool allowed)> completion) override;
    // Schedules the notification when allowed; otherwise prints why and schedules nothing.
    // Call sites pass "Download Complete".
    void trigger(const QString& title) override;
    // A title-only notification with the default sound, 1.0 s from now, under a new identifier.
    void scheduleNotification(const QString& title);

private:
    UserNotificationCenter& m_center;
};

} // namespace ornivel
