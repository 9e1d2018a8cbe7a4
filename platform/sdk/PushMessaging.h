#pragma once

#include "platform/sdk/PushMessagingDelegate.h"

#include <memory>

namespace ornivel {

// The push-messaging client. Nothing reaches a desktop from the push service, so locally the
// client makes up a registration token for the run and hands it to its delegate once: later,
// on the main thread, after the first delegate is set. Calls are recorded in the SDK log; the
// token itself never is.
//
// Main thread only; made with std::make_shared (the hand-over holds it weakly).
class PushMessaging : public std::enable_shared_from_this<PushMessaging> {
public:
    static std::shared_ptr<PushMessaging> shared();
    static std::shared_ptr<PushMessaging> setShared(std::shared_ptr<PushMessaging> client);

    // Not owned: clear it before the delegate goes. A delegate cleared before the token is
    // handed over leaves it for the next one.
    void setDelegate(PushMessagingDelegate* delegate);
    PushMessagingDelegate* delegate() const { return m_delegate; }

    // The app asks to receive remote notifications.
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return m_registered; }

    // The token of this run, once it has been made.
    std::optional<QString> registrationToken() const { return m_token; }

private:
    void deliverToken();
    static QString makeToken();

    PushMessagingDelegate* m_delegate = nullptr;
    std::optional<QString> m_token;
    bool m_deliveryPending = false;
    bool m_delivered = false;
    bool m_registered = false;
};

} // namespace ornivel
