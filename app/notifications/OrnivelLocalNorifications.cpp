/*
 * Turns a title into a local notification once permission is known. trigger passes through
 * requestAuthorization, which answers in a callback, and goes on to scheduleNotification only on a
 * true answer. Calling scheduleNotification directly skips that check.
 */
#include "app/notifications/OrnivelLocalNorifications.h"

#include "platform/core/Diagnostics.h"
#include "platform/usernotify/UserNotificationCenter.h"

#include <QUuid>

namespace ornivel {

namespace {
constexpr double deliveryDelaySeconds = 1.0;
}

OrnivelLocalNorifications& OrnivelLocalNorifications::shared()
{
    static auto* instance = new OrnivelLocalNorifications(UserNotificationCenter::current());
    return *instance;
}

OrnivelLocalNorifications::OrnivelLocalNorifications(UserNotificationCenter& center) : m_center(center) {}

void OrnivelLocalNorifications::requestAuthorization(std::function<void(bool)> completion)
{
    // The callbacks hold the centre's address instead of this, so a pending request needs the
    // centre to stay alive but not this object. The callback from trigger does capture this, which
    // the never-deleted shared instance satisfies.
    UserNotificationCenter* center = &m_center;
    m_center.getNotificationSettings([center, completion = std::move(completion)](NotificationSettings settings) {
        // Once the user has decided, no prompt is requested: denied gives false and every other
        // status gives true.
        if (settings.authorizationStatus != NotificationAuthorizationStatus::notDetermined)
            return completion(settings.authorizationStatus != NotificationAuthorizationStatus::denied);
        const auto options = NotificationAuthorizationOption::alert | NotificationAuthorizationOption::badge
            | NotificationAuthorizationOption::sound;
        center->requestAuthorization(options, [completion](bool granted, std::optional<PlatformError> error) {
            // An error is only logged; the completion still runs and receives granted as it came.
            if (error)
                Diagnostics::log(QStringLiteral("requestAuthorization(completion:)"), QStringLiteral("Error: ") + error->message);
            completion(granted);
        });
    });
}

void OrnivelLocalNorifications::trigger(const QString& title)
{
    requestAuthorization([this, title](bool allowed) {
        if (!allowed) return Diagnostics::log(QStringLiteral("trigger(_:)"), QStringLiteral("not authorized for notifications"));
        scheduleNotification(title);
    });
}

void OrnivelLocalNorifications::scheduleNotification(const QString& title)
{
    NotificationRequest request;
    // A fresh UUID for each request keeps two saves within the same second from sharing an
    // identifier.
    request.identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    request.content.title = title;
    request.content.defaultSound = true;
    request.trigger = TimeIntervalNotificationTrigger{deliveryDelaySeconds, false};
    m_center.add(std::move(request));
}

} // namespace ornivel
