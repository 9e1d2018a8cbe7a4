#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// What a local notification shows.
struct NotificationContent {
    QString title;
    QString body;
    bool defaultSound = false;
    std::optional<int> badge;

    bool operator==(const NotificationContent&) const = default;
};

// Fires once, or every interval when it repeats, counted from the moment the request is added.
struct TimeIntervalNotificationTrigger {
    double timeInterval = 0;
    bool repeats = false;

    bool operator==(const TimeIntervalNotificationTrigger&) const = default;
};

// A local notification to deliver. A request with the identifier of a pending one replaces it.
struct NotificationRequest {
    QString identifier;
    NotificationContent content;
    TimeIntervalNotificationTrigger trigger;

    bool operator==(const NotificationRequest&) const = default;
};

} // namespace ornivel
