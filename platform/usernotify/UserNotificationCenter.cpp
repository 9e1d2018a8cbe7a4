/*
 * Keeps each accepted request in a map under its identifier, together with the id of the scheduler
 * task that will deliver it. add() checks the trigger and the permission, arm() schedules the
 * task, and deliver() runs when it falls due: it re-arms or erases the entry, works out the
 * presentation and records the result. One mutex guards the settings, the prompt answer and both
 * the pending and delivered collections. Completions, the delegate and the presenter are called
 * without it, so they may call back into the centre.
 */
#include "platform/usernotify/UserNotificationCenter.h"

#include "platform/dispatch/SerialQueue.h"
#include "platform/usernotify/DesktopNotificationPresenter.h"

#include <QGuiApplication>
#include <QObject>

#include <cmath>

namespace ornivel {

namespace {

constexpr double minimumRepeatInterval = 60.0;

PlatformError makeError(UserNotificationCenter::ErrorCode code, const QString& message)
{
    return PlatformError{UserNotificationCenter::errorDomain(), int(code), message};
}

NotificationAuthorizationStatus statusFromEnvironment()
{
    // Trimming and lower-casing make " Authorized " match too; an unset variable or another word
    // ends as notDetermined.
    const QString value = qEnvironmentVariable("ORNIVEL_NOTIFICATION_ACCESS").trimmed().toLower();
    if (value == QLatin1String("authorized")) return NotificationAuthorizationStatus::authorized;
    if (value == QLatin1String("denied")) return NotificationAuthorizationStatus::denied;
    return NotificationAuthorizationStatus::notDetermined;
}

bool applicationIsActive()
{
    // The cast gives null without an application object or with a plain QCoreApplication, so such
    // a process counts as being in the background.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

const NotificationAuthorizationOptions allOptions = NotificationAuthorizationOption::alert
    | NotificationAuthorizationOption::badge | NotificationAuthorizationOption::sound;

} // namespace

UserNotificationCenter& UserNotificationCenter::current()
{
    // The static initialiser runs once even if several threads arrive together. Only the pointer
    // is static, so no destructor of the centre runs at exit.
    static UserNotificationCenter* center = [] {
        // Tests must never put notifications on a developer's desktop.
        const bool testing = qEnvironmentVariableIsSet("ORNIVEL_TESTING");
        std::shared_ptr<NotificationPresenter> presenter;
        if (!testing) presenter = DesktopNotificationPresenter::onSessionBus(QGuiApplication::applicationDisplayName());
        return new UserNotificationCenter(std::move(presenter), statusFromEnvironment());
    }();
    return *center;
}

UserNotificationCenter::UserNotificationCenter(std::shared_ptr<NotificationPresenter> presenter,
                                               NotificationAuthorizationStatus status)
    : m_presenter(std::move(presenter)),
      m_isForeground(applicationIsActive),
      m_context(std::make_unique<QObject>()),
      m_callbacks(std::make_unique<SerialQueue>(QStringLiteral("notifications")))
{
    m_settings.authorizationStatus = status;
    // An allowed starting status grants all options, because no request has named a narrower set.
    if (isAllowed(status)) m_settings.grantedOptions = allOptions;
}

UserNotificationCenter::~UserNotificationCenter() = default;

bool UserNotificationCenter::isAllowed(NotificationAuthorizationStatus status)
{
    // Provisional and ephemeral count as allowed along with authorized.
    return status != NotificationAuthorizationStatus::notDetermined && status != NotificationAuthorizationStatus::denied;
}

void UserNotificationCenter::setAuthorizationStatus(NotificationAuthorizationStatus status)
{
    std::lock_guard lock(m_mutex);
    m_settings.authorizationStatus = status;
    // Status and options change under one lock, so a reader never sees a denied status with
    // options left over. An allowed status grants all three, even if an earlier request asked for
    // fewer.
    m_settings.grantedOptions = isAllowed(status) ? allOptions : NotificationAuthorizationOptions();
}

NotificationAuthorizationStatus UserNotificationCenter::authorizationStatus() const
{
    std::lock_guard lock(m_mutex);
    return m_settings.authorizationStatus;
}

void UserNotificationCenter::setPromptAnswer(bool granted)
{
    std::lock_guard lock(m_mutex);
    m_promptAnswer = granted;
}

void UserNotificationCenter::getNotificationSettings(SettingsCompletion completion)
{
    NotificationSettings settings;
    {
        std::lock_guard lock(m_mutex);
        settings = m_settings;
    }
    m_callbacks->async([settings, completion = std::move(completion)] { completion(settings); });
}

void UserNotificationCenter::requestAuthorization(NotificationAuthorizationOptions options,
                                                  AuthorizationCompletion completion)
{
    bool granted = false;
    {
        std::lock_guard lock(m_mutex);
        // Only the first request settles the answer. If it asked for alert alone and was granted,
        // a later one asking for sound still reports granted, but grantedOptions stays at alert.
        if (m_settings.authorizationStatus == NotificationAuthorizationStatus::notDetermined) {
            m_settings.authorizationStatus = m_promptAnswer ? NotificationAuthorizationStatus::authorized
                                                            : NotificationAuthorizationStatus::denied;
            m_settings.grantedOptions = m_promptAnswer ? options : NotificationAuthorizationOptions();
        }
        granted = isAllowed(m_settings.authorizationStatus);
    }
    m_callbacks->async([granted, completion = std::move(completion)] { completion(granted, std::nullopt); });
}

void UserNotificationCenter::add(NotificationRequest request, AddCompletion completion)
{
    std::optional<PlatformError> error;
    const TimeIntervalNotificationTrigger trigger = request.trigger;
    // The finite check comes first because NaN would pass both comparisons. An interval of 30 s is
    // accepted for a single delivery and refused for a repeating one; exactly 60 s is accepted for
    // both.
    if (!std::isfinite(trigger.timeInterval) || trigger.timeInterval <= 0
        || (trigger.repeats && trigger.timeInterval < minimumRepeatInterval)) {
        error = makeError(ErrorCode::invalidTrigger, QStringLiteral("The time interval must be positive, and at least 60 s when it repeats."));
    } else {
        std::lock_guard lock(m_mutex);
        if (!isAllowed(m_settings.authorizationStatus)) {
            error = makeError(ErrorCode::notAllowed, QStringLiteral("Notifications are not allowed for this application."));
        } else {
            // Copied because the request is moved into the map on the way, while arm() still needs
            // its identifier.
            const QString identifier = request.identifier;
            // The old task must be cancelled before its entry is overwritten, as the entry holds
            // the only id to cancel it by.
            if (auto old = m_pending.find(identifier); old != m_pending.end()) Scheduler::current().cancel(old->second.task);
            m_pending[identifier] = Pending{std::move(request), 0};
            arm(identifier, trigger.timeInterval);
        }
    }
    // The completion runs for success too, with an empty error.
    if (completion) m_callbacks->async([error, completion = std::move(completion)] { completion(error); });
}

// Called with m_mutex held, so a delivery (which takes it first) never sees the task id unset.
void UserNotificationCenter::arm(const QString& identifier, double interval)
{
    // The id is known only once schedule() returns, but the callback has to carry it; the shared
    // value lets it be filled in afterwards.
    auto task = std::make_shared<Scheduler::TaskId>(0);
    *task = Scheduler::current().schedule(interval, m_context.get(), [this, identifier, task] { deliver(identifier, *task); });
    m_pending[identifier].task = *task;
}

void UserNotificationCenter::removePendingNotificationRequests(const QStringList& identifiers)
{
    std::lock_guard lock(m_mutex);
    for (const QString& identifier : identifiers) {
        // Identifiers with nothing pending are skipped, so a repeated or unknown one does no harm.
        if (auto found = m_pending.find(identifier); found != m_pending.end()) {
            Scheduler::current().cancel(found->second.task);
            m_pending.erase(found);
        }
    }
}

void UserNotificationCenter::removeAllPendingNotificationRequests()
{
    std::lock_guard lock(m_mutex);
    for (const auto& [identifier, pending] : m_pending) Scheduler::current().cancel(pending.task);
    m_pending.clear();
}

QList<NotificationRequest> UserNotificationCenter::pendingNotificationRequests() const
{
    std::lock_guard lock(m_mutex);
    QList<NotificationRequest> requests;
    // The map sorts by identifier, so the list is in that order and not by due time.
    for (const auto& [identifier, pending] : m_pending) requests.append(pending.request);
    return requests;
}

QList<DeliveredNotification> UserNotificationCenter::deliveredNotifications() const
{
    std::lock_guard lock(m_mutex);
    return m_delivered;
}

void UserNotificationCenter::setDelegate(UserNotificationCenterDelegate* delegate) { m_delegate = delegate; }

void UserNotificationCenter::setForegroundProvider(std::function<bool()> provider)
{
    // An empty provider restores the default, so m_isForeground can always be called.
    m_isForeground = provider ? std::move(provider) : std::function<bool()>(applicationIsActive);
}

// Runs on the main thread when a request falls due.
void UserNotificationCenter::deliver(const QString& identifier, Scheduler::TaskId task)
{
    NotificationRequest request;
    NotificationAuthorizationOptions granted;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_pending.find(identifier);
        // A task that was replaced or removed finds no entry or another id, and must not deliver
        // the newer request early.
        if (found == m_pending.end() || found->second.task != task) return;
        request = found->second.request;
        // Re-arming comes before the permission check, so a repeating request keeps its rhythm
        // while notifications are denied and is delivered again once they are allowed. A single
        // request is used up either way.
        if (request.trigger.repeats) arm(identifier, request.trigger.timeInterval);
        else m_pending.erase(found);
        // Permission taken back after scheduling: nothing is delivered.
        if (!isAllowed(m_settings.authorizationStatus)) return;
        granted = m_settings.grantedOptions;
    }

    // The lock is released by now: the mutex is not recursive, and the provider or delegate may
    // call the centre.
    DeliveredNotification delivery{request, Scheduler::current().now(), m_isForeground(), false, false};
    NotificationPresentationOptions options = NotificationPresentationOption::banner
        | NotificationPresentationOption::list | NotificationPresentationOption::sound;
    if (delivery.appInForeground) options = m_delegate ? m_delegate->willPresent(request) : NotificationPresentationOptions();

    // Either banner or list is enough, but the user must also have granted alert.
    delivery.shown = granted.testFlag(NotificationAuthorizationOption::alert)
        && (options.testFlag(NotificationPresentationOption::banner) || options.testFlag(NotificationPresentationOption::list));
    delivery.playedSound = request.content.defaultSound && granted.testFlag(NotificationAuthorizationOption::sound)
        && options.testFlag(NotificationPresentationOption::sound);
    {
        std::lock_guard lock(m_mutex);
        // Recorded before presenting, and also when nothing is shown.
        m_delivered.append(delivery);
    }
    if (delivery.shown && m_presenter) m_presenter->show(request, delivery.playedSound);
}

} // namespace ornivel
