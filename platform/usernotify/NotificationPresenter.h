#pragma once

#include "platform/usernotify/NotificationRequest.h"

namespace ornivel {

// Shows a delivered notification to the user, for example through the desktop's notification
// service. Called on the main thread.
class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    virtual void show(const NotificationRequest& request, bool withSound) = 0;
};

} // namespace ornivel
