#pragma once

#include "platform/core/Result.h"
#include "platform/dispatch/Scheduler.h"
#include "platform/usernotify/DeliveredNotification.h"
#include "platform/usernotify/NotificationPresenter.h"
#include "platform/usernotify/NotificationRequest.h"
#include "platform/usernotify/NotificationSettings.h"
#include "platform/usernotify/UserNotificationCenterDelegate.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

class QObject;

namespace ornivel {

class SerialQueue;

// Local notifications: permission, time-interval requests on the clock of Scheduler::current(),
// and delivery. A delivery while the app is in the foreground is presented as the delegate
// decides; in the background it is shown with its sound. Shown notifications go to the
// presenter (the desktop's notification service); every delivery is also recorded, so tests
// and the app can read what was delivered.
//
// Settings, permission and add completions run on the centre's own serial queue, not on the
// main thread. add() and the setters may be called from any thread.
class UserNotificationCenter {
public:
    enum class ErrorCode { notAllowed = 1, invalidTrigger };
    static QString errorDomain() { return QStringLiteral("usernotify"); }

    using SettingsCompletion = std::function<void(NotificationSettings)>;
    using AuthorizationCompletion = std::function<void(bool granted, std::optional<PlatformError> error)>;
    using AddCompletion = std::function<void(std::optional<PlatformError> error)>;

    // The process-wide centre, made on first use and never released. It shows notifications on
    // the session bus when there is one (never under the test runner, ORNIVEL_TESTING) and starts
    // with the status in ORNIVEL_NOTIFICATION_ACCESS ("authorized", "denied"; else not determined).
    static UserNotificationCenter& current();

    explicit UserNotificationCenter(std::shared_ptr<NotificationPresenter> presenter = nullptr,
                                    NotificationAuthorizationStatus status = NotificationAuthorizationStatus::notDetermined);
    ~UserNotificationCenter();
    UserNotificationCenter(const UserNotificationCenter&) = delete;
    UserNotificationCenter& operator=(const UserNotificationCenter&) = delete;

    // The permission setting. The desktop has no permission prompt: a request while the status
    // is not determined gets the prompt answer (granted unless set otherwise) and remembers it.
    void setAuthorizationStatus(NotificationAuthorizationStatus status);
    NotificationAuthorizationStatus authorizationStatus() const;
    void setPromptAnswer(bool granted);

    void getNotificationSettings(SettingsCompletion completion);
    void requestAuthorization(NotificationAuthorizationOptions options, AuthorizationCompletion completion);

    // Schedules the request; one with the identifier of a pending request replaces it. Refused
    // unless notifications are allowed, and for an interval that is not a positive number (or
    // under 60 s when repeating).
    void add(NotificationRequest request, AddCompletion completion = {});
    void removePendingNotificationRequests(const QStringList& identifiers);
    void removeAllPendingNotificationRequests();
    QList<NotificationRequest> pendingNotificationRequests() const;
    QList<DeliveredNotification> deliveredNotifications() const;

    // Main thread only. The delegate is not owned.
    void setDelegate(UserNotificationCenterDelegate* delegate);
    // Whether the app is in the foreground; by default, whether the application is active.
    void setForegroundProvider(std::function<bool()> provider);

private:
    struct Pending {
        NotificationRequest request;
        Scheduler::TaskId task = 0;
    };

    static bool isAllowed(NotificationAuthorizationStatus status);
    void arm(const QString& identifier, double interval);
    void deliver(const QString& identifier, Scheduler::TaskId task);

    mutable std::mutex m_mutex;
    NotificationSettings m_settings;
    bool m_promptAnswer = true;
    std::map<QString, Pending> m_pending;
    QList<DeliveredNotification> m_delivered;
    std::shared_ptr<NotificationPresenter> m_presenter;
    UserNotificationCenterDelegate* m_delegate = nullptr;
    std::function<bool()> m_isForeground;
    // Destroyed in reverse order: the queue runs its pending callbacks while the centre is whole,
    // then the context goes and takes every scheduled delivery with it.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<SerialQueue> m_callbacks;
};

} // namespace ornivel
