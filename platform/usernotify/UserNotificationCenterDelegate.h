#pragma once

#include "platform/usernotify/NotificationRequest.h"

#include <QFlags>

namespace ornivel {

enum class NotificationPresentationOption { badge = 1, sound = 2, list = 4, banner = 8 };
Q_DECLARE_FLAGS(NotificationPresentationOptions, NotificationPresentationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(NotificationPresentationOptions)

// Decides how a notification that falls due while the app is in the foreground is presented.
// Without a delegate such a notification is recorded but not shown.
class UserNotificationCenterDelegate {
public:
    virtual ~UserNotificationCenterDelegate() = default;
    virtual NotificationPresentationOptions willPresent(const NotificationRequest& request) = 0;
};

} // namespace ornivel
