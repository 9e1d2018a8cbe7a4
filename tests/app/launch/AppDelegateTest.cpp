/*
 * Takes an AppDelegate from the fixture's makeDelegate() through its launch steps and callbacks,
 * and judges each by what it leaves behind: SDK log entries, posted notifications, stored
 * defaults, files on disk, database rows or the window's style. Several tests loop over a table of
 * cases that share this state, so a pass first sets or clears what an earlier one could have left.
 * Work that is answered later is awaited with runUntil(), which turns the event loop until a
 * condition holds; a check that something did not happen comes after such a wait.
 */
#include "app/launch/AppDelegate.h"
#include "app/launch/LaunchNotificationNames.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "data/storage/DatabaseConfiguration.h"
#include "data/storage/KeptWritesJournal.h"
#include "data/storage/LeftoverFiles.h"
#include "data/storage/LocalStorageManager.h"
#include "data/storage/StoredFavouriteModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/MediaFetchOptions.h"
#include "platform/media/VideoCache.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/objectstore/ObjectStoreConfiguration.h"
#include "tests/app/launch/LaunchFixture.h"
#include "tests/platform/objectstore/RawSqlite.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitScope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using AppDelegateTest = LaunchFixture;

// What was posted to the app's notification centre while the recorder lived.
struct PostedNotifications {
    // The handler holds this, and the token stands for one registration, so a recorder has to stay
    // where it was made: a copy would remove the same observer again.
    PostedNotifications()
    {
        // The empty name and null sender leave the observer unfiltered. named() picks out one name
        // afterwards, and a test can also count everything that was posted.
        token = NotificationCenter::defaultCenter().addObserver({}, nullptr, [this](const Notification& n) { posted << n; });
    }
    // The destructor body runs before the members go, so the observer is removed while the list it
    // appends to still exists.
    ~PostedNotifications() { NotificationCenter::defaultCenter().removeObserver(token); }
    // Returns the matches in posting order, and an empty list when the name was not posted.
    QList<Notification> named(const char* name) const
    {
        QList<Notification> matching;
        for (const Notification& n : posted)
            if (n.name == QLatin1String(name)) matching << n;
        return matching;
    }
    QList<Notification> posted;
    NotificationCenter::ObserverToken token;
};

} // namespace

TEST_F(AppDelegateTest, PathReportsPublishTheConnectionOnTheMainThreadTrueOnceFalseEveryTime)
{
    AppDelegate& app = makeDelegate();
    // The values are optional because the state starts as nullopt, before any report has said
    // whether there is a connection.
    QList<std::optional<bool>> published;
    bool allOnMain = true;
    // The subscription is made before the monitor starts, so the list opens with the nullopt held
    // until then; that is why the first report brings the size to 2.
    auto subscription = home->LiveInternetConnection.sink([&](const std::optional<bool>& online) {
        published << online;
        // Once false this stays false, so a single delivery off the main thread fails the check at
        // the end.
        allOnMain = allOnMain && MainQueue::isMainThread();
    });

    app.startNetworkMonitor(); // first report: satisfied
    ASSERT_TRUE(runUntil([&] { return published.size() == 2; }));
    // The first satisfied repeats a known true and adds nothing. The next two add false and false,
    // and the last adds true after a false, so the size goes from 2 to 5.
    for (NetworkPathStatus status : {NetworkPathStatus::satisfied, NetworkPathStatus::unsatisfied,
                                     NetworkPathStatus::requiresConnection, NetworkPathStatus::satisfied})
        NetworkPathMonitor::setTestOverride(status);
    // At least 5, not exactly 5: a surplus value must not make the wait run out, as the comparison
    // of the whole list below reports it more clearly.
    ASSERT_TRUE(runUntil([&] { return published.size() >= 5; }));
    EXPECT_TRUE(app.networkState());
    // Two last reports that publish: whatever more the ones before sent has come ahead of them.
    for (NetworkPathStatus status : {NetworkPathStatus::unsatisfied, NetworkPathStatus::satisfied})
        NetworkPathMonitor::setTestOverride(status);
    ASSERT_TRUE(runUntil([&] { return published.size() >= 7; }));

    // nullopt and true come from the start, false, false, true from the four reports, and false,
    // true from the last two. A repeated true would show as an extra element.
    EXPECT_EQ(published, (QList<std::optional<bool>>{std::nullopt, true, false, false, true, false, true}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(AppDelegateTest, TheConsentFormIsKeptOnlyWhenConsentIsRequired)
{
    struct Case {
        const char* name;
        bool answeredBefore;
        bool kept;
    } cases[] = {
        {"first launch: consent required", false, true},
        {"consent obtained in an earlier run", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new shared object keeps an answer held in memory by the previous case out of this one;
        // what was answered before comes from the defaults alone.
        ConsentInformation::setShared(std::make_shared<ConsentInformation>());
        if (c.answeredBefore)
            ASSERT_TRUE(DefaultsStore::standard()->setMap(ConsentInformation::kDefaultsKey,
                                                          {{"choice", DefaultsValue(QStringLiteral("consented"))}}));
        // The home state outlives a pass, so a form kept by the first case would otherwise be
        // taken for one kept by the second.
        home->ConsentForm.reset();
        makeDelegate().requestConsentInfoUpdate();
        // The form is loaded in both cases, also when consent was already obtained. A null form
        // afterwards therefore means it was dropped, not that it had yet to load.
        ASSERT_TRUE(runUntil([&] { return sdk.log().first("consent.loadForm").has_value(); }));
        runPending(); // the loaded form is handed over on a later turn
        EXPECT_EQ(home->ConsentForm != nullptr, c.kept);
        EXPECT_EQ(sdk.log().entries("consent.presentForm").size(), 0) << "the form is not shown at launch";
        // Both the stored choice and the log go before the next pass. An old consent.loadForm
        // entry would end the next wait at once, before that pass had loaded its form.
        DefaultsStore::standard()->remove(ConsentInformation::kDefaultsKey);
        QFile::remove(SdkLog::shared().path());
    }
}

TEST_F(AppDelegateTest, NotificationSetUpPostsOnboardedOnlyOverTheSplashScreenAndHandsOnTheToken)
{
    struct Case {
        const char* name;
        bool splashVisible;
        int onboarded;
    } cases[] = {{"splash on view", true, 1}, {"home on view", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh messaging object starts each pass without the registration and token of the one
        // before, so the checks below show what this launch did.
        PushMessaging::setShared(std::make_shared<PushMessaging>());
        auto splash = std::make_shared<ViewController>();
        auto other = std::make_shared<ViewController>();
        AppDelegate::Environment environment;
        // The two view controllers stand for what is on view; the delegate learns through these
        // functions whether it is the splash screen, so no real window is needed.
        environment.visibleViewController = [&] { return c.splashVisible ? splash.get() : other.get(); };
        environment.isSplashScreen = [&](ViewController* vc) { return vc == splash.get(); };
        AppDelegate& app = makeDelegate(environment);
        // Made inside the loop and before the set-up starts, so the recorder misses nothing of
        // this pass and counts nothing of the last.
        PostedNotifications posted;

        app.configureAdMediation(); // the ads SDK reports ready later; the set-up follows
        ASSERT_TRUE(runUntil([&] { return !posted.named(LaunchNotificationNames::pushRegistrationToken).isEmpty(); }));
        // The centre answers in order on its own queue: once this answer is back on the main
        // thread, the permission answer has been handled there before it.
        bool answered = false;
        notifications.getNotificationSettings([&](NotificationSettings) { MainQueue::async([&] { answered = true; }); });
        ASSERT_TRUE(runUntil([&] { return answered; }));

        // An exact count, taken after the permission answer was handled: the 0 for the home screen
        // means nothing was posted, not that it was still on its way.
        EXPECT_EQ(posted.named(LaunchNotificationNames::onboarded).size(), c.onboarded);
        EXPECT_EQ(notifications.authorizationStatus(), NotificationAuthorizationStatus::authorized);
        EXPECT_TRUE(PushMessaging::shared()->isRegisteredForRemoteNotifications());
        const auto tokens = posted.named(LaunchNotificationNames::pushRegistrationToken);
        ASSERT_EQ(tokens.size(), 1);
        const QString token = tokens[0].userInfo.value(LaunchNotificationNames::tokenKey).toString();
        EXPECT_EQ(token, PushMessaging::shared()->registrationToken());
        EXPECT_FALSE(token.isEmpty());
        EXPECT_FALSE(sdk.console.join('\n').contains(token)) << "the token never reaches the console";
    }

    // No token: the notification still goes out, with an empty text.
    PostedNotifications posted;
    // Uses the delegate of the last pass and calls the callback directly. The notification is
    // posted before the call returns, so no wait is needed.
    delegate->messagingDidReceiveRegistrationToken(std::nullopt);
    ASSERT_EQ(posted.posted.size(), 1);
    // The key is spelled out here instead of using tokenKey, so a change of the constant's text
    // fails this check.
    EXPECT_EQ(posted.posted[0].userInfo, (QVariantMap{{"token", QString()}}));
}

TEST_F(AppDelegateTest, AForegroundNotificationIsABannerWithSound)
{
    // With a clock moved by hand, the one-second trigger fires when the test says so and no real
    // time is spent waiting.
    ManualClockScope clock;
    notifications.setForegroundProvider([] { return true; });
    notifications.setAuthorizationStatus(NotificationAuthorizationStatus::authorized);
    AppDelegate& app = makeDelegate();
    app.registerForNotifications();

    NotificationRequest request;
    request.identifier = "download";
    request.content = {"Download Complete", "Saved", true, 3};
    request.trigger.timeInterval = 1;
    notifications.add(request);
    // Adding a request finishes later. It has to be pending before the clock moves, or the advance
    // could pass before its second had begun to count.
    ASSERT_TRUE(runUntil([&] { return notifications.pendingNotificationRequests().size() == 1; }));
    clock.clock().advance(1);

    // Read straight after the advance: the delivery happens within it.
    const auto delivered = notifications.deliveredNotifications();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_TRUE(delivered[0].appInForeground);
    EXPECT_TRUE(delivered[0].shown);
    EXPECT_TRUE(delivered[0].playedSound);
    // The delivery record shows the banner and the sound; the options are asked for directly to
    // see that the badge and the list are left out.
    const auto options = app.willPresent(request);
    EXPECT_FALSE(options.testFlag(NotificationPresentationOption::badge));
    EXPECT_FALSE(options.testFlag(NotificationPresentationOption::list));
}

TEST_F(AppDelegateTest, AttributionIsToldOfTheLaunchWithItsSettingsOrWithoutARejectedOne)
{
    struct Case {
        const char* token;
        // The same twelve characters are accepted in small letters and rejected in capitals, so
        // the check depends on case. An empty token is rejected too.
        bool configured;
    } cases[] = {{"abc123def456", true}, {"ABC123DEF456", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        Settings settings = Settings::shared();
        settings.attributionAppToken = c.token;
        Settings::setShared(settings);
        // The log is appended to across passes, and first() would return the entry of an earlier
        // case; removing the file leaves this pass's entry as the first.
        QFile::remove(SdkLog::shared().path());
        makeDelegate().configureAttribution();

        const auto launch = sdk.log().first("attribution.appDidLaunch");
        // The launch is reported for a rejected token as well, with configured false, so an entry
        // must exist in all three cases.
        ASSERT_TRUE(launch.has_value());
        EXPECT_EQ(launch->flag("configured"), c.configured);
        if (c.configured) {
            EXPECT_EQ(launch->arguments["logLevel"], 1);
            EXPECT_EQ(launch->text("urlStrategy"), QString("UrlStrategyIndia"));
            EXPECT_EQ(launch->text("environment"), QString("production"));
            EXPECT_EQ(launch->flag("delegate"), true);
        }
    }
}

TEST_F(AppDelegateTest, AdsGetTheirTestDevicesAndAPrivacyPolicyAddressOnlyWhenItParses)
{
    struct Case {
        const char* privacyPolicy;
        // A JSON null is expected where no address is passed on: for the empty text, and for one
        // with a space in its host and a malformed percent escape.
        json::Value recorded;
    } cases[] = {
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"", nullptr},
        {"https://exa mple.com/%zz", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.privacyPolicy);
        Settings settings = Settings::shared();
        settings.privacyPolicyURL = c.privacyPolicy;
        Settings::setShared(settings);
        QFile::remove(SdkLog::shared().path());
        makeDelegate().configureAdMediation();

        const auto log = sdk.log();
        // Stops the test here if nothing was recorded, as the lines below dereference the optional
        // that first() returns.
        ASSERT_TRUE(log.first("ads.initialize").has_value());
        EXPECT_EQ(log.first("ads.initialize")->arguments["privacyPolicyUrl"], c.recorded);
        EXPECT_EQ(log.first("ads.initialize")->text("userIdentifier"), QString("USER_ID"));
        EXPECT_EQ(log.first("ads.initialize")->flag("consentFlowEnabled"), true);
        EXPECT_EQ(log.first("ads.setTestDeviceIdentifiers")->arguments["identifiers"],
                  json::Value::array({"0123456789abcdef0123456789abcdef"}));
    }
}

TEST_F(AppDelegateTest, TheLaunchFixesAnUnknownSaveFormatAndKeepsAKnownOne)
{
    struct Case {
        std::optional<QString> stored;
        // The match is exact: "png" stays, while "PNG" and "jpeg" both become "jpg". A missing and
        // an empty value end the same way.
        QString after;
    } cases[] = {
        {std::nullopt, "jpg"}, {"PNG", "jpg"}, {"jpeg", "jpg"}, {"", "jpg"},
        {"webp", "webp"},      {"png", "png"}, {"pdfPrint", "pdfPrint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)").toStdString());
        // Removing the key makes the no-value case differ from the empty text, and clears what the
        // previous pass stored.
        if (c.stored) DefaultsStore::standard()->setText(UserDefaultsKeys::saveImageFormat, *c.stored);
        else DefaultsStore::standard()->remove(UserDefaultsKeys::saveImageFormat);
        EXPECT_TRUE(makeDelegate().didFinishLaunchingWithOptions());
        // The format is written once the first frame is shown.
        QWidget frame;
        frame.show();
        EXPECT_TRUE(runUntil([&] { return DefaultsStore::standard()->textValue(UserDefaultsKeys::saveImageFormat) == c.after; }));
    }
    // The log is not cleared in this test, so the seven launches together must leave seven
    // entries, one login per launch.
    EXPECT_EQ(sdk.log().entries("supportChat.loginUnidentifiedUser").size(), std::size(cases));
    EXPECT_EQ(RemoteConfigReaders::current().getDefaultTTIModel, home->remoteConfigUseCases.getDefaultTTIModel)
        << "the job records read the home state's readers";
    // A literal on purpose: raising the schema version has to be followed by a change here.
    EXPECT_EQ(ObjectStoreConfiguration::defaultConfiguration().schemaVersion, 11u);
}

TEST_F(AppDelegateTest, TheLaunchRemovesTheWorkingFilesAnEarlierRunLeftBehind)
{
    const LeftoverFiles::Folders folders = LeftoverFiles::appFolders();
    // A result named by a UUID counts as a working file and goes, while mine.png in the same
    // folder stays: the name decides, not the folder.
    const QString leftoverResult = folders.data + "/Documents/ResultImages/0F8C3A52-7D41-4E2B-9A6C-1B2D3E4F5A6B.png";
    const QString leftoverPart = folders.config + "/.atomic-00c0ffee12345678.part";
    const QString keptResult = folders.data + "/Documents/ResultImages/mine.png";
    // A video fetch killed midway, named as the cache names it, and one named as earlier runs did.
    const VideoCache videos(MediaFetchOptions::defaultCacheFolder(), MediaFetchOptions::defaultMaxVideoBytes,
                            MediaFetchOptions::defaultCacheBytes);
    const QString leftoverVideo = videos.newWorkingPath();
    const QString earlierVideo = QFileInfo(videos.pathFor(QUrl("https://assets.example/v.mp4"))).filePath()
        + ".0123456789abcdef0123456789abcdef.part";
    // A link named like a fetch's working file, to a file of the user's: neither goes.
    const QString usersFile = folders.data + "/../mine.mp4";
    for (const QString& path : {leftoverResult, leftoverPart, keptResult, leftoverVideo, earlierVideo, usersFile}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        // Writes the bytes out before the time is set. Left in the buffer, they would be written
        // at close and set the modification time to now again.
        file.flush();
        // Dated a minute back, the files are older than the launch below, as those of an earlier
        // run would be.
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    const QString link = AtomicFileWriter::newWorkingPath(MediaFetchOptions::defaultCacheFolder());
    ASSERT_TRUE(QFile::link(usersFile, link));
    EXPECT_TRUE(makeDelegate().didFinishLaunchingWithOptions());
    for (const QString& path : {leftoverResult, leftoverPart, leftoverVideo, earlierVideo})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(keptResult));
    // Asks about the link itself; exists() would follow it to the user's file and say nothing
    // about the link.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(usersFile).isFile());
    for (const QString& path : {keptResult, link, usersFile}) QFile::remove(path);
}

// A favourite an earlier run kept for a database another program held, and could not make before
// it ended, is made by the next start, before anything else writes.
TEST_F(AppDelegateTest, TheLaunchMakesTheChangesAnEarlierRunKept)
{
    const QString database = DatabaseConfiguration::make().filePath;
    keepAFavourite(database);
    // Makes sure there is one journal to begin with; without it the empty list after the launch
    // would prove nothing.
    ASSERT_EQ(KeptWritesJournal::find(database).size(), 1);
    EXPECT_TRUE(makeDelegate().didFinishLaunchingWithOptions());
    EXPECT_EQ(KeptWritesJournal::find(database), QStringList());
    // Read by plain SQL, past the app's own storage classes, so the row is known to be in the file
    // and not just in memory. Exactly 1 also rules out a change made twice.
    EXPECT_EQ(RawSqlite(database).integer(QStringLiteral("SELECT count(*) FROM StoredFavouriteModel WHERE modelIdentifier = 7")), 1);
    RawSqlite(database).execute(QStringLiteral("DELETE FROM StoredFavouriteModel"));
}

TEST_F(AppDelegateTest, TheStoredThemeGoesToTheKeyWindowAndTheSetterReappliesIt)
{
    AppDelegate::applyStoredTheme(); // no window yet: nothing to do
    KitScope kit;
    kit.show(std::make_shared<ViewController>());
    kit.window().makeKeyAndVisible();
    makeDelegate();

    struct Case {
        qint64 theme;
        UserInterfaceStyle style;
    } cases[] = {{2, UserInterfaceStyle::Dark}, {1, UserInterfaceStyle::Light}, {0, UserInterfaceStyle::Unspecified},
                 {7, UserInterfaceStyle::Unspecified}, {-1, UserInterfaceStyle::Unspecified}};
    for (const Case& c : cases) {
        ASSERT_TRUE(StandardDefaults::shared().setAppTheme(AppTheme(c.theme)));
        EXPECT_EQ(kit.window().overrideUserInterfaceStyle(), c.style) << c.theme;
    }
    // Written past the setter, so the window still has the Unspecified of the last case; Dark can
    // then come only from the call below.
    DefaultsStore::standard()->setInteger(UserDefaultsKeys::appTheme, 2);
    AppDelegate::applyStoredTheme();
    EXPECT_EQ(kit.window().overrideUserInterfaceStyle(), UserInterfaceStyle::Dark);
}

TEST_F(AppDelegateTest, OpenedAddressesActivationAndScenesReachTheirServices)
{
    AppDelegate& app = makeDelegate();
    // The answer is false although the address was handed on, as the log entry below shows.
    EXPECT_FALSE(app.openUrl(QUrl("ornivel://whats-new#access_token=secret"),
                             {{"sourceApplication", QString("browser")}, {"annotation", 5}}));
    app.openUrl(QUrl("https://example.com"), {{"sourceApplication", 42}});
    app.applicationDidBecomeActive();
    app.applicationDidBecomeActive();

    const auto log = sdk.log();
    const auto opened = log.entries("social.openUrl");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].text("sourceApplication"), QString("browser"));
    // The annotation was the number 5, but the entry holds just a true flag in its place.
    EXPECT_EQ(opened[0].flag("annotation"), true);
    EXPECT_EQ(opened[1].text("sourceApplication"), QString()) << "a source that is not a text is left out";
    // Searches the raw text of the log, not chosen fields, so the token in the address's fragment
    // is found wherever it might have been written.
    EXPECT_FALSE(sdk.rawLog().contains("secret"));
    EXPECT_EQ(log.entries("attribution.requestTrackingAuthorization").size(), 2) << "asked at every activation";

    // The role passed in comes back unchanged, beside a fixed configuration name.
    EXPECT_EQ(app.configurationForConnecting("windowApplication"),
              (SceneConfiguration{"Default Configuration", "windowApplication"}));
}
