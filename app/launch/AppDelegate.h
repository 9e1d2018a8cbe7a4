#pragma once

#include "app/launch/SceneConfiguration.h"
#include "platform/net/NetworkPath.h"
#include "platform/sdk/AttributionDelegate.h"
#include "platform/sdk/PushMessagingDelegate.h"
#include "platform/usernotify/UserNotificationCenterDelegate.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

namespace ornivel {

class HomeViewModel;
class NetworkPathMonitor;
class SerialQueue;
class UserNotificationCenter;
class ViewController;

// The application's delegate: brings the platform services up in a fixed order when launching
// finishes, and answers the callbacks that arrive later (ads ready, notification permission,
// push token, network path, consent). It lives for the whole run, made by main() before the
// window; main thread only, except the path reports, which arrive on the "network" queue.
class AppDelegate : public QObject,
                    public UserNotificationCenterDelegate,
                    public PushMessagingDelegate,
                    public AttributionDelegate {
    Q_OBJECT
public:
    static constexpr char kSceneConfigurationName[] = "Default Configuration";
    static constexpr char kNetworkQueueLabel[] = "network";

    // What the delegate works on; every empty member means the app's own.
    struct Environment {
        // The shared home state (HomeViewModel::shared()).
        HomeViewModel* home = nullptr;
        // The user-notification centre (UserNotificationCenter::current()).
        UserNotificationCenter* notificationCenter = nullptr;
        // The screen the user sees; by default the key window's, as visibleViewController() rules.
        std::function<ViewController*()> visibleViewController;
        // Whether a screen is the splash screen; by default by its class name.
        std::function<bool(ViewController*)> isSplashScreen;
    };

    AppDelegate();
    explicit AppDelegate(Environment environment);
    ~AppDelegate() override;

    // The delegate main() made, if any.
    static AppDelegate* shared();

    // The launch sequence; returns true. Nothing in it waits for an answer that comes later.
    virtual bool didFinishLaunchingWithOptions(const QVariantMap& launchOptions = {});
    virtual void requestConsentInfoUpdate();
    virtual void configureAdMediation();
    virtual void startNetworkMonitor();

    void configureDatabase(bool holdsDataFolderAlone);
    void configureAttribution();
    void registerForNotifications();
    void configureSupportChat();

    // Sets the key window's style from the stored theme (0 system, 1 light, 2 dark; any other
    // value follows the system). Without a key window it does nothing. Uses no delegate state.
    static void applyStoredTheme();

    // An address the app was opened with, offered to the social-platform SDK; its answer.
    bool openUrl(const QUrl& url, const QVariantMap& options = {});
    // Every activation asks the attribution service for tracking permission.
    void applicationDidBecomeActive();
    SceneConfiguration configurationForConnecting(const QString& sessionRole) const;

    // Whether the last path report was usable. Written on the "network" queue.
    bool networkState() const { return m_networkState.load(); }
    NetworkPathMonitor& monitor() { return *m_monitor; }

    // UserNotificationCenterDelegate: in the foreground, a banner with its sound.
    NotificationPresentationOptions willPresent(const NotificationRequest& request) override;
    // PushMessagingDelegate.
    void messagingDidReceiveRegistrationToken(const std::optional<QString>& token) override;

private:
    HomeViewModel& home() const;
    UserNotificationCenter& notificationCenter() const;
    ViewController* visibleViewController() const;
    bool isSplashScreen(ViewController* controller) const;

    void configureAnalyticsPlatform();
    void configureKeyboardManager();
    void activateUsageAnalytics();
    void ensureSaveFormat();
    void prepareHomeState();
    void registerImageDecoders();
    void pathUpdated(const NetworkPath& path); // on the "network" queue
    void consentInfoUpdated();
    void observeApplicationState();

    Environment m_environment;
    std::atomic<bool> m_networkState = false;
    std::unique_ptr<NetworkPathMonitor> m_monitor;
    std::shared_ptr<SerialQueue> m_networkQueue;
    bool m_isNotificationDelegate = false;
};

} // namespace ornivel
