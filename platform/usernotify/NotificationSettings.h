#pragma once

#include <QFlags>

namespace ornivel {

enum class NotificationAuthorizationStatus { notDetermined, denied, authorized, provisional, ephemeral };

enum class NotificationAuthorizationOption { alert = 1, badge = 2, sound = 4 };
Q_DECLARE_FLAGS(NotificationAuthorizationOptions, NotificationAuthorizationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(NotificationAuthorizationOptions)

// What the user allowed the app: the status and, once asked, the kinds of alert granted.
struct NotificationSettings {
    NotificationAuthorizationStatus authorizationStatus = NotificationAuthorizationStatus::notDetermined;
    NotificationAuthorizationOptions grantedOptions;

    bool operator==(const NotificationSettings&) const = default;
};

} // namespace ornivel
