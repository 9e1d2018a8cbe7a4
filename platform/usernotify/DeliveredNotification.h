#pragma once

#include "platform/usernotify/NotificationRequest.h"

namespace ornivel {

// One delivery of a request, as the notification centre recorded it.
struct DeliveredNotification {
    NotificationRequest request;
    double deliveredAt = 0;        // on the clock of Scheduler::current()
    bool appInForeground = false;
    bool shown = false;            // handed to the presenter (banner or list)
    bool playedSound = false;

    bool operator==(const DeliveredNotification&) const = default;
};

} // namespace ornivel
