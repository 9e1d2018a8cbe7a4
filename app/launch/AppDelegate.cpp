/*
 * Runs the program's start and then answers its callbacks. didFinishLaunchingWithOptions clears
 * leftovers, sets up the database and the SDKs, and puts off the network monitor, decoder check
 * and save format until the first frame is painted. Later events come back in chains: ad start
 * leads to notification registration, the consent update to loading a form, and network reports to
 * the home state. SDK callbacks that need the delegate hold it by QPointer, since they may arrive
 * after it is gone. Environment can replace the home model, notification centre and screen
 * lookups; the shared ones serve otherwise.
 */
#include "app/launch/AppDelegate.h"

#include "ui/analytics/AnalyticalManager.h"
#include "ui/analytics/UsageAnalyticsManager.h"
#include "ui/home/HomeViewModel.h"
#include "app/launch/FirstFrame.h"
#include "app/launch/LaunchNotificationNames.h"
#include "data/config/RemoteConfigReaders.h"
#include "data/config/StandardDefaults.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/KeptWritesJournal.h"
#include "data/storage/LeftoverFiles.h"
#include "data/storage/LocalStorageManager.h"
#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/SerialQueue.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/net/NetworkPathMonitor.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsLogger.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/KeyboardManager.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/SocialPlatform.h"
#include "platform/sdk/SupportChat.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/settings/Settings.h"
#include "platform/usernotify/UserNotificationCenter.h"
#include "ui/dialogs/DatabaseWriteNotice.h"
#include "ui/dialogs/ViewControllerPresentation.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>

namespace ornivel {

namespace {

// Returns a reference, so the constructor and destructor can assign through the same call that
// shared() reads.
AppDelegate*& sharedDelegate()
{
    static AppDelegate* delegate = nullptr;
    return delegate;
}

UserInterfaceStyle styleForTheme(AppTheme theme)
{
    switch (theme) {
    case AppTheme::light: return UserInterfaceStyle::Light;
    case AppTheme::dark: return UserInterfaceStyle::Dark;
    default: return UserInterfaceStyle::Unspecified; // system, or a number naming no theme
    }
}

} // namespace

AppDelegate::AppDelegate()
    : AppDelegate(Environment{})
{
}

AppDelegate::AppDelegate(Environment environment)
    : m_environment(std::move(environment))
    , m_monitor(std::make_unique<NetworkPathMonitor>())
{
    // The first delegate stays the shared one; a second made during its lifetime does not take
    // over.
    if (!sharedDelegate()) sharedDelegate() = this;
    // The theme setter re-applies the theme through the delegate.
    StandardDefaults::shared().setThemeApplier(&AppDelegate::applyStoredTheme);
}

AppDelegate::~AppDelegate()
{
    // Reports still queued run now, while every member is whole; none comes after.
    m_monitor->cancel();
    m_networkQueue.reset();
    // Another object may have become the push delegate since, so the link is cut only if it still
    // leads here.
    if (PushMessaging::shared()->delegate() == this) PushMessaging::shared()->setDelegate(nullptr);
    // Without the flag, a delegate that never registered for notifications would clear a link set
    // by someone else.
    if (m_isNotificationDelegate) notificationCenter().setDelegate(nullptr);
    if (sharedDelegate() == this) sharedDelegate() = nullptr;
}

AppDelegate* AppDelegate::shared()
{
    return sharedDelegate();
}

HomeViewModel& AppDelegate::home() const
{
    return m_environment.home ? *m_environment.home : HomeViewModel::shared();
}

UserNotificationCenter& AppDelegate::notificationCenter() const
{
    return m_environment.notificationCenter ? *m_environment.notificationCenter : UserNotificationCenter::current();
}

ViewController* AppDelegate::visibleViewController() const
{
    // The namespace prefix picks the free function; the bare name would call this method again
    // without end.
    return m_environment.visibleViewController ? m_environment.visibleViewController() : ornivel::visibleViewController();
}

bool AppDelegate::isSplashScreen(ViewController* controller) const
{
    if (!controller) return false;
    if (m_environment.isSplashScreen) return m_environment.isSplashScreen(controller);
    // Compares by class name through Qt's meta-object, which needs no include of the splash screen
    // and also accepts subclasses. If that class is renamed, this string has to follow, as the
    // compiler will not notice.
    return controller->inherits("ornivel::SplashViewController");
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap& launchOptions)
{
    // First, before anything of this run writes: what an earlier run ended by force left behind,
    // unless another run uses the data folder. From here on this run marks the folder as used.
    const bool alone = LeftoverFiles::removeAtStart();
    configureAnalyticsPlatform();
    // The flag decides whether changes kept by an earlier run may be written now.
    configureDatabase(alone);
    configureKeyboardManager();
    activateUsageAnalytics();
    SocialPlatform::shared()->applicationDidFinishLaunching(launchOptions);
    configureAttribution();
    configureAdMediation();
    // The shared home state is made here, on the main thread, before any path report needs it.
    prepareHomeState();
    // Loading the network back ends and every image-format plugin would hold up the first frame,
    // and so would the settings file's atomic write, which waits for the disk.
    FirstFrame::whenPainted(this, [this] {
        startNetworkMonitor();
        registerImageDecoders();
        ensureSaveFormat();
    });
    AnalyticalManager::shared().logEvent(QStringLiteral("App_Open"), QString());
    requestConsentInfoUpdate();
    configureSupportChat();
    observeApplicationState();
    return true;
}

void AppDelegate::configureAnalyticsPlatform()
{
    AnalyticsLogger::shared()->configure(Settings::shared().analyticsApiKey);
}

void AppDelegate::configureDatabase(bool holdsDataFolderAlone)
{
    // Comes first, since the journal lookup below asks for the default configuration's file path.
    DatabaseConfiguration::install();
    DatabaseWriteNotice::install();
    // Before anything writes: the changes an earlier run kept for a held database and could not
    // make before it ended. A run that shares the folder leaves them to the one still running.
    // Looked for first, so that a start with none opens the database no sooner than before.
    if (holdsDataFolderAlone && !KeptWritesJournal::find(ObjectStoreConfiguration::defaultConfiguration().filePath).isEmpty())
        DatabaseWriteNotice::holdEarlierChangesNotMade(LocalStorageManager::shared().resumeKeptWrites());
}

void AppDelegate::configureKeyboardManager()
{
    KeyboardManager& keyboard = KeyboardManager::shared();
    keyboard.setEnabled(true);
    keyboard.setAutoToolbarEnabled(true);
    keyboard.setResignsOnTouchOutside(true);
}

void AppDelegate::activateUsageAnalytics()
{
    const auto configuration = UsageAnalyticsConfiguration::make(UsageAnalyticsManager::shared().APIKey);
    if (!configuration) {
        // The key is a setting; a missing or malformed one leaves the service off, not the app.
        Diagnostics::log(QStringLiteral("application(_:didFinishLaunchingWithOptions:)"),
                         QStringLiteral("usage analytics not activated: its access key is missing or malformed"));
        return;
    }
    UsageAnalytics::shared()->activate(*configuration);
}

void AppDelegate::ensureSaveFormat()
{
    StandardDefaults::shared().ensureSaveImageFormat();
}

void AppDelegate::configureAttribution()
{
    std::optional<AttributionConfig> config =
        AttributionConfig::make(Settings::shared().attributionAppToken, QStringLiteral("production"));
    if (config) {
        config->logLevel = 1;
        config->urlStrategy = QStringLiteral("UrlStrategyIndia");
        config->delegate = this;
    }
    // Called even when no configuration could be made from the token; the empty optional is then
    // passed on.
    Attribution::shared()->appDidLaunch(config);
}

void AppDelegate::configureAdMediation()
{
    const auto ads = AdsSdk::shared();
    ads->setTestDeviceIdentifiers(Settings::shared().adsTestDeviceIdentifiers);

    AdsSettings settings;
    settings.consentFlowEnabled = true;
    const QString privacyPolicy = Settings::shared().privacyPolicyURL;
    // Strict parsing makes a malformed address invalid, where Qt's default mode would try to
    // repair it. An empty or invalid address leaves the policy link at its default.
    const QUrl privacyPolicyUrl(privacyPolicy, QUrl::StrictMode);
    if (!privacyPolicy.isEmpty() && privacyPolicyUrl.isValid()) settings.privacyPolicyUrl = privacyPolicyUrl;
    settings.mediationProvider = QString::fromLatin1(AdsSettings::kOwnMediationProvider);
    settings.userIdentifier = QStringLiteral("USER_ID");

    // Notification registration waits for this callback and follows whatever status it reports.
    ads->initialize(settings, [self = QPointer<AppDelegate>(this)](const AdsInitializationStatus&) {
        if (self) self->registerForNotifications();
    });
}

void AppDelegate::prepareHomeState()
{
    RemoteConfigReaders::install(home().remoteConfigUseCases.jobReaders());
}

void AppDelegate::startNetworkMonitor()
{
    // Set before start, so that the first report already finds it. It captures this without a
    // guard, which holds because the destructor cancels the monitor and drops the queue before the
    // members go.
    m_monitor->setPathUpdateHandler([this](const NetworkPath& path) { pathUpdated(path); });
    m_networkQueue = std::make_shared<SerialQueue>(QString::fromLatin1(kNetworkQueueLabel));
    m_monitor->start(m_networkQueue);
}

void AppDelegate::pathUpdated(const NetworkPath& path)
{
    // The flag is kept on this queue; the shared home state is changed on the main thread only,
    // in the order the reports came.
    if (path.isUsable()) {
        // exchange stores true and returns the previous value, so repeated usable reports stop
        // here. With the flag false at first, the reports usable, usable, lost, usable post true,
        // false, true.
        if (m_networkState.exchange(true)) return;
        MainQueue::async(this, [this] { home().LiveInternetConnection = true; });
        return;
    }
    // A loss is posted each time, even when the flag is already false. Clearing the flag
    // afterwards lets the next usable report through.
    MainQueue::async(this, [this] { home().LiveInternetConnection = false; });
    m_networkState = false;
}

// Only checks and logs; Qt finds its plugins by itself.
void AppDelegate::registerImageDecoders()
{
    // WebP comes with Qt's image-format plugins; without them catalogue pictures would not load.
    if (!QImageReader::supportedImageFormats().contains("webp"))
        Diagnostics::log(QStringLiteral("application(_:didFinishLaunchingWithOptions:)"),
                         QStringLiteral("no WebP decoder is installed (qt6-image-formats-plugins)"));
}

void AppDelegate::requestConsentInfoUpdate()
{
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    ConsentInformation::shared()->requestInfoUpdate(
        parameters, [self = QPointer<AppDelegate>(this)](std::optional<PlatformError> error) {
            // An error ends the consent path: it is logged, even if the delegate is gone, and no
            // form is loaded.
            if (error) {
                Diagnostics::log(QStringLiteral("requestConsentInfoUpdate()"), error->message);
                return;
            }
            if (self) self->consentInfoUpdated();
        });
}

// Two questions have to be answered with yes: whether a form is available, and, once it has
// loaded, whether consent is required. Only then is the form placed in the home state; nothing is
// presented from here.
void AppDelegate::consentInfoUpdated()
{
    const auto information = ConsentInformation::shared();
    if (information->formStatus() != ConsentFormStatus::available) return;
    information->loadForm([self = QPointer<AppDelegate>(this)](Result<std::shared_ptr<ConsentForm>> loaded) {
        if (!self || !loaded) return;
        if (ConsentInformation::shared()->consentStatus() == ConsentStatus::required)
            self->home().ConsentForm = loaded.value();
    });
}

void AppDelegate::configureSupportChat()
{
    const Settings settings = Settings::shared();
    const auto chat = SupportChat::shared();
    chat->configure(settings.supportChatApiKey, settings.supportChatAppId);
    // Follows configure, which supplies the key and app id. The callback touches no member, so it
    // needs no guard for the delegate.
    chat->loginUnidentifiedUser([](Outcome<> outcome) {
        Diagnostics::log(QStringLiteral("configureSupportChat()"),
                         outcome ? QStringLiteral("support chat login succeeded")
                                 : QStringLiteral("support chat login failed: %1").arg(outcome.error().message));
    });
}

void AppDelegate::registerForNotifications()
{
    UserNotificationCenter& center = notificationCenter();
    center.setDelegate(this);
    // Tells the destructor that the centre's link is this object's to clear.
    m_isNotificationDelegate = true;
    center.requestAuthorization(
        NotificationAuthorizationOption::alert | NotificationAuthorizationOption::sound |
            NotificationAuthorizationOption::badge,
        [self = QPointer<AppDelegate>(this)](bool, std::optional<PlatformError>) {
            // The answer comes on the centre's queue; the screens are looked at on the main thread.
            MainQueue::async([self] {
                // Granted, refused and failed answers are treated alike: the question has been
                // put, so launch may go on. The post is made only while the splash screen is
                // showing.
                if (self && self->isSplashScreen(self->visibleViewController()))
                    NotificationCenter::defaultCenter().post(QString::fromLatin1(LaunchNotificationNames::onboarded));
            });
        });
    const auto push = PushMessaging::shared();
    // Does not depend on the answer to the request above.
    push->registerForRemoteNotifications();
    push->setDelegate(this);
}

void AppDelegate::messagingDidReceiveRegistrationToken(const std::optional<QString>& token)
{
    // Logs the arrival without the token itself. Observers receive the token under tokenKey, as an
    // empty string when there is none.
    Diagnostics::log(QStringLiteral("messaging(_:didReceiveRegistrationToken:)"),
                     QStringLiteral("a push registration token arrived"));
    NotificationCenter::defaultCenter().post(QString::fromLatin1(LaunchNotificationNames::pushRegistrationToken),
                                             {{QString::fromLatin1(LaunchNotificationNames::tokenKey), token.value_or(QString())}});
}

NotificationPresentationOptions AppDelegate::willPresent(const NotificationRequest&)
{
    // The request is not examined, so every notification arriving while the program is in front
    // gets the same banner and sound.
    return NotificationPresentationOption::sound | NotificationPresentationOption::banner;
}

void AppDelegate::applyStoredTheme()
{
    Window* window = Window::keyWindow();
    // With no key window nothing is applied; the theme stays stored and takes effect at a later
    // call.
    if (!window) return;
    window->setOverrideUserInterfaceStyle(styleForTheme(StandardDefaults::shared().appTheme()));
}

bool AppDelegate::openUrl(const QUrl& url, const QVariantMap& options)
{
    const QVariant source = options.value(QStringLiteral("sourceApplication"));
    // Only a real string is accepted, since toString() would turn a number such as 5 into "5". A
    // missing key gives an empty name.
    const QString sourceApplication = source.typeId() == QMetaType::QString ? source.toString() : QString();
    return SocialPlatform::shared()->openUrl(url, sourceApplication, options.value(QStringLiteral("annotation")));
}

// Runs at each change to the active state, so returning to the program repeats the request.
void AppDelegate::applicationDidBecomeActive()
{
    Attribution::shared()->requestTrackingAuthorization({});
}

SceneConfiguration AppDelegate::configurationForConnecting(const QString& sessionRole) const
{
    return {QString::fromLatin1(kSceneConfigurationName), sessionRole};
}

void AppDelegate::observeApplicationState()
{
    // The cast gives null for a plain QCoreApplication or when no application object exists;
    // activation is then not followed.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    // Naming this as context ends the connection with the delegate, so the lambda cannot run on a
    // deleted object.
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) applicationDidBecomeActive();
    });
}

} // namespace ornivel
