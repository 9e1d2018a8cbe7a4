#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// Told of the push-messaging registration token.
class PushMessagingDelegate {
public:
    virtual ~PushMessagingDelegate() = default;
    virtual void messagingDidReceiveRegistrationToken(const std::optional<QString>& token) = 0;
};

} // namespace ornivel
