/*
 * Follows the splash screen from its first configuration fetch to the screen it leads to, through
 * normal, offline, misconfigured and full-disk starts. Two kinds of time are at work: advance
 * moves the manual clock behind the status texts, while runUntil lets the event loop deliver the
 * fetch's answer, so a test chooses which comes first. A plain start routes once the fourth tick
 * has passed and the configuration is active; the offline dialog and the onboarded notification
 * can lead on sooner. Reports, handlers and console sinks are shared by the process, so tests that
 * replace them put them back.
 */
#include "app/launch/LaunchNotificationNames.h"
#include "app/launch/SettingsProblemDialog.h"
#include "app/splash/SplashAnimation.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "platform/core/Diagnostics.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/media/AnimatedImagePlayer.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "platform/settings/SettingsReport.h"
#include "tests/app/navigation/ShellFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TempDir.h"
#include "ui/dialogs/DialogViewController.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTcpServer>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The two documents differ only in the first switch, so a different route can be put down to that
// switch alone.
constexpr char kNoOnboarding[] = R"({"enable_general_onboarding": false, "Show_promptHistory_onboarding": false})";
constexpr char kOnboarding[] = R"({"enable_general_onboarding": true, "Show_promptHistory_onboarding": false})";

class SplashTest : public ShellFixture {
protected:
    // The splash screen as the window's root, its first fetch started.
    SplashViewController& showSplash(const char* document = kNoOnboarding)
    {
        // The served document has to be in place first, because showing the screen starts the
        // fetch.
        server.setRemoteConfig(document);
        // A test may call this again for its next case; the new screen then takes the place of the
        // one held here.
        splash = std::make_shared<SplashViewController>(home);
        scope->show(splash);
        return *splash;
    }

    // This runs the event loop until home reports a successful fetch and leaves the manual clock
    // alone, so no status text changes meanwhile. A failed ASSERT ends only this helper, and the
    // calling test goes on to its own checks.
    void waitForActivation()
    {
        ASSERT_TRUE(runUntil([&] { return home->remoteSuccess.value() == true; }));
    }

    // True only when the dialog is the single presented controller, so a dialog on top of another
    // screen does not count.
    bool dialogShown() { return presented() == QStringList{"DialogViewController"}; }

    std::shared_ptr<SplashViewController> splash;
};

} // namespace

// The ticks come at 1.5, 3.0, 4.5 and 6.0 s: three for the texts, the fourth for the route. Each
// is pinned from both sides, with a check at 1.4 s that it has not come and another 0.1 s later
// that it has.
TEST_F(SplashTest, ShowsTheStatusTextsEveryOneAndAHalfSecondsAndRoutesAtTheFourthTick)
{
    showSplash();
    waitForActivation();
    EXPECT_TRUE(splash->isSuccess());

    // Configuration arrived early; every text is still shown before the app moves on.
    const QStringList texts = SplashViewController::statuses();
    EXPECT_EQ(texts, (QStringList{"Loading App Settings", "Getting the app ready", "Finishing Up"}));
    for (const QString& text : texts) {
        advance(1.4);
        EXPECT_NE(splash->statusLabel()->text(), text);
        advance(0.1);
        EXPECT_EQ(splash->statusLabel()->text(), text);
        EXPECT_TRUE(presented().isEmpty());
    }
    advance(1.4);
    EXPECT_TRUE(presented().isEmpty());
    advance(0.1);
    EXPECT_TRUE(splash->timeElapsed());
    EXPECT_EQ(presented(), QStringList{"HomeNavigationController"});
    // The first entry of the chain is the controller presented directly on the splash screen.
    EXPECT_EQ(KitDriver::presentationChain(&window()).first()->modalPresentationStyle(), ModalPresentationStyle::FullScreen);

    // The timer has stopped: the label keeps its last text.
    advance(6);
    // Four more ticks would have fallen into these 6 s, so a timer still running would have had
    // every chance to change the label.
    EXPECT_EQ(splash->statusLabel()->text(), texts.last());
}

TEST_F(SplashTest, ConfigurationArrivingAfterTheTextsRoutesAtOnce)
{
    showSplash();
    advance(6); // the event loop has not run, so the fetch has not answered yet
    EXPECT_TRUE(splash->timeElapsed());
    EXPECT_TRUE(presented().isEmpty());
    // The clock is not moved after this, so the route can only come from the arrival of the
    // configuration, not from another tick.
    waitForActivation();
    EXPECT_EQ(presented(), QStringList{"HomeNavigationController"});
}

struct RoutingCase {
    const char* name;
    // No value means that the key is never written, as on a new installation, which is not the
    // same as a stored false.
    std::optional<bool> hasViewedOnboarding;
    const char* document;
    const char* expected;
};

// WithParamInterface adds GetParam to the existing fixture, so the cases share showSplash and the
// other helpers with the plain tests.
class SplashRoutingTest : public SplashTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(SplashRoutingTest, OnboardingIsShownOnlyWhenUnseenAndSwitchedOn)
{
    const RoutingCase& c = GetParam();
    if (c.hasViewedOnboarding)
        StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding), *c.hasViewedOnboarding);
    showSplash(c.document);
    waitForActivation();
    // The fourth tick falls exactly at 6 s, and with the configuration already active it settles
    // the route.
    advance(6);
    EXPECT_EQ(presented(), QStringList{c.expected});
}

// The three cases change one condition at a time: onboarding appears only in the first, and either
// switching it off or having seen it leads to the home screen. The names become part of the test
// names, so they must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashRoutingTest,
    ::testing::Values(RoutingCase{"UnseenSwitchedOn", std::nullopt, kOnboarding, "OnboardingViewController"},
                      RoutingCase{"UnseenSwitchedOff", false, kNoOnboarding, "HomeNavigationController"},
                      RoutingCase{"SeenSwitchedOn", true, kOnboarding, "HomeNavigationController"}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return std::string(info.param.name); });

TEST_F(SplashTest, GetStartedOnTheOnboardingOpensTheHomeScreen)
{
    showSplash(kOnboarding);
    waitForActivation();
    advance(6);
    ASSERT_EQ(presented(), QStringList{"OnboardingViewController"});
    auto* onboarding = KitDriver::presentationChain(&window()).first();
    EXPECT_EQ(onboarding->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);

    advance(10); // Get Started comes in after ten seconds of the video
    ASSERT_TRUE(KitDriver::tap(onboarding->view(), QStringLiteral("getStartedButton")));
    // The flag is stored by the tap itself, so the next start will skip the onboarding.
    EXPECT_TRUE(StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding)));
    // Home is the only entry in the list: it takes the place of the onboarding and is not stacked
    // on it.
    EXPECT_EQ(presented(), QStringList{"HomeNavigationController"});
}

TEST_F(SplashTest, OfflineTheNoConnectionDialogOffersThreeWaysOut)
{
    enum class Way { Retry, GoOn, Close };
    struct Case {
        const char* name;
        Way way;
        QStringList presentedAfterTap;
    };
    const QList<Case> cases{
        // Still offline: the new fetch fails again and the dialog comes back.
        {"retry", Way::Retry, {"DialogViewController"}},
        // No configuration was ever fetched, so go on and close lead home, before the fourth tick.
        {"go on", Way::GoOn, {"HomeNavigationController"}},
        {"close", Way::Close, {"HomeNavigationController"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reachability::setTestOverride(false);
        // Onboarding is switched on in the served document, yet go on and close lead to the home
        // screen. As the document never arrives, the defaults decide, and they have it off.
        showSplash(kOnboarding);
        ASSERT_TRUE(runUntil([&] { return dialogShown(); }));
        EXPECT_FALSE(splash->isProcessing());
        DialogViewController* dialog = splash->dialogVC();

        Button* button = c.way == Way::Retry ? dialog->primaryBtn() : c.way == Way::GoOn ? dialog->secondaryBtn() : dialog->crossBtn();
        ASSERT_TRUE(KitDriver::tap(button)) << KitDriver::failureReason().toStdString();
        if (c.way == Way::Retry) {
            // The retry is under way as soon as the tap returns. Waiting for it to end makes sure
            // that the dialog seen afterwards belongs to the second failure and is not the first
            // one still on screen.
            EXPECT_TRUE(splash->isProcessing());
            ASSERT_TRUE(runUntil([&] { return !splash->isProcessing(); }));
        }
        ASSERT_TRUE(runUntil([&] { return presented() == c.presentedAfterTap; }));
        // The manual clock never moved in this test, so no tick can have caused the route; it came
        // from the button.
        EXPECT_FALSE(splash->timeElapsed());
        // The window is cleared so that the next way out starts without the dialog or home screen
        // of this one.
        resetWindow();
    }
}

TEST_F(SplashTest, BrokenSettingsShowTheSettingsDialogInPlaceOfTheNetworkOne)
{
    TempDir dir;
    const QString path = dir.path("settings.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three faults of different kinds: a value of the wrong type, a host without its closing
    // slash, and a required address left out. The token is well formed, so it has no reason to be
    // mentioned.
    file.write(R"({"generationApiToken": "tok-Zq7Wk2mN4pR8", "supportEmail": true, "assetHost": "https://cdn.example.test"})");
    file.close();
    const SettingsReport previous = SettingsReport::shared();
    SettingsReport::setShared(SettingsReport::load(path));
    int quits = 0;
    // Quit is only counted here, so the test can press it and carry on.
    SettingsProblemDialog::setQuitHandler([&] { ++quits; });

    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "continue");
        Reachability::setTestOverride(false);
        showSplash();
        ASSERT_TRUE(runUntil([&] { return dialogShown(); }));
        DialogViewController* dialog = splash->dialogVC();
        EXPECT_EQ(dialog->titleLabel()->text(), "Settings Problem");
        // The body may hold zero-width spaces, which would break up a searched path or phrase, so
        // they are taken out before comparing.
        const QString body = dialog->bodyLabel()->text().remove(QChar(0x200B));
        for (const QString& said : {path, QString("supportEmail must be a text, found a truth value"),
                                    QString("assetHost must end with \"/\""), QString("remoteConfigURL is required but empty")})
            EXPECT_TRUE(body.contains(said)) << body.toStdString();
        // Only the token's beginning is searched for, so a shortened token would be caught too.
        EXPECT_FALSE(body.contains("tok-")) << "never the token";
        EXPECT_FALSE(body.contains("internet connection"));
        EXPECT_EQ(dialog->primaryBtn()->title(), "Quit");
        if (quit) {
            for (auto [style, name] : {std::pair{UserInterfaceStyle::Light, "light"}, std::pair{UserInterfaceStyle::Dark, "dark"}}) {
                window().setOverrideUserInterfaceStyle(style);
                EXPECT_TRUE(Screenshots::keep(&window(), QStringLiteral("splash-settings-problem-%1").arg(name), "Settings Problem"));
            }
            // The override is lifted again, so the next pass does not start in dark style.
            window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
            ASSERT_TRUE(KitDriver::tap(dialog->primaryBtn()));
            EXPECT_EQ(quits, 1);
        } else {
            ASSERT_TRUE(KitDriver::tap(dialog->secondaryBtn()));
            // Going on leads home although nothing was fetched and no tick has passed.
            ASSERT_TRUE(runUntil([&] { return presented() == QStringList{"HomeNavigationController"}; }));
        }
        resetWindow();
    }
    SettingsProblemDialog::setQuitHandler({});
    SettingsReport::setShared(previous);

    // Settings that serve the services leave the network to blame.
    Reachability::setTestOverride(false);
    showSplash();
    // The same offline start as above, now with the earlier report back in place: the changed
    // title shows that the report decides which dialog appears.
    ASSERT_TRUE(runUntil([&] { return dialogShown(); }));
    EXPECT_EQ(splash->dialogVC()->titleLabel()->text(), "Network Error");
}

// A start that cannot fetch its configuration blames what is at fault: a refused address is the
// settings' problem, named with its key and file; an address that cannot be reached is named with
// the file it came from; only a network that is down keeps the network dialog's own words. The
// token is never on screen or on the console.
TEST_F(SplashTest, AFailedStartBlamesTheSettingsTheAddressOrTheNetwork)
{
    TempDir dir;
    const QString path = dir.path("settings.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These are the test server's own addresses, so the file loads without a problem. Whatever a
    // dialog blames below must then come from the fetch and not from reading the file.
    file.write(QStringLiteral(R"({"generationApiBaseURL": "%1", "feedbackBaseURL": "%2", "generationApiToken": "tok-Zq7Wk2mN4pR8",
                                  "remoteConfigURL": "%3", "assetHost": "%4"})")
                   .arg(server.generationBaseUrl(), server.feedbackBaseUrl(), server.remoteConfigUrl(), server.assetsBaseUrl())
                   .toUtf8());
    file.close();
    const SettingsReport report = SettingsReport::load(path);
    ASSERT_TRUE(report.problems.isEmpty()) << report.problems.join(u'\n').toStdString();
    const SettingsReport previous = SettingsReport::shared();
    SettingsReport::setShared(report);
    int quits = 0;
    SettingsProblemDialog::setQuitHandler([&] { ++quits; });
    // Every console line is collected, because the token must stay out of the console as well as
    // off the screen.
    QStringList console;
    const auto previousSink = Diagnostics::setSink([&](const QString& line) { console << line; });
    // Put back however the test ends: a sink left on this frame's list would crash a later test.
    const auto restore = qScopeGuard([&] {
        Diagnostics::setSink(previousSink);
        SettingsProblemDialog::setQuitHandler({});
        SettingsReport::setShared(previous);
    });

    // Listening for a moment obtains a free port, and closing it again leaves an address on this
    // machine where nobody answers. The connection is then refused at once, without waiting for a
    // timeout.
    QTcpServer nobody;
    ASSERT_TRUE(nobody.listen(QHostAddress::LocalHost));
    const QString refusing = QStringLiteral("http://127.0.0.1:%1/remote-config").arg(nobody.serverPort());
    nobody.close();
    // The .invalid ending is reserved and never resolves, so the lookup fails on any network.
    const QString unknownHost = QStringLiteral("http://nohost.invalid/remote-config");
    const QByteArray refusal = R"({"error": "invalid_token", "message": "Unauthorized"})";

    struct Case {
        const char* name;
        int status; // a reply the configuration's address gives; 0: none
        QString url;
        bool online;
        QString title;
        // For the online cases these are parts that must occur in the body. For the offline case
        // the single entry is the entire body.
        QStringList said;
        QString primary;
    };
    const QList<Case> cases{
        {"401", 401, server.remoteConfigUrl(), true, "Settings Problem",
         {path, "remoteConfigURL: the service refused access (HTTP 401)"}, "Quit"},
        {"403", 403, server.remoteConfigUrl(), true, "Settings Problem",
         {path, "remoteConfigURL: the service refused access (HTTP 403)"}, "Quit"},
        // Why, in the words a screen that sends to a service says it.
        {"refused connection", 0, refusing, true, "Network Error",
         {refusing, "remoteConfigURL", path, "it refused the connection"}, "Try Again"},
        {"unknown host", 0, unknownHost, true, "Network Error",
         {unknownHost, "remoteConfigURL", path, "its host was not found"}, "Try Again"},
        {"offline", 0, server.remoteConfigUrl(), false, "Network Error",
         {"Please check your internet connection and try again."}, "Try Again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the loaded settings and changes only this address, so the token is
        // present in all of them and could leak in any.
        Settings settings = report.settings;
        settings.remoteConfigURL = c.url;
        Settings::setShared(settings);
        Reachability::setTestOverride(c.online);
        // The refusal is queued before the screen is shown, as the fetch starts with it. With a
        // status of 0 nothing is queued, and the address or the missing network makes the fetch
        // fail.
        if (c.status) server.enqueue("/remote-config", standin::Reply::json(refusal, c.status));
        console.clear();
        showSplash();
        ASSERT_TRUE(runUntil([&] { return dialogShown(); }));
        DialogViewController* dialog = splash->dialogVC();
        EXPECT_EQ(dialog->titleLabel()->text(), c.title);
        const QString body = dialog->bodyLabel()->text().remove(QChar(0x200B));
        for (const QString& said : c.said) EXPECT_TRUE(body.contains(said)) << body.toStdString();
        // Offline, the body must match exactly, so no address, key or file may be added to it.
        // Online, the advice to check the connection would mislead and must be absent.
        if (!c.online) EXPECT_EQ(body, c.said.value(0)) << "a network that is down keeps the dialog's own words";
        else EXPECT_FALSE(body.contains("internet connection and try again.")) << body.toStdString();
        EXPECT_FALSE(body.contains("invalid_token")) << "the service's braces are not the words";
        EXPECT_EQ(dialog->primaryBtn()->title(), c.primary);
        // The full token is searched for in what the user sees and in all that was logged since
        // the case began.
        for (const QString& text : QStringList{body, console.join(u'\n')})
            EXPECT_FALSE(text.contains(report.settings.generationApiToken)) << "never the token";
        resetWindow();
    }
    // The dialogs are only read here and never pressed, so a count above zero would mean that the
    // app quit by itself.
    EXPECT_EQ(quits, 0);
}

// A data folder that can take nothing more is no network error: the start goes on with the
// configuration it fetched (onboarding switched on there, off in the defaults), and one console
// line says that it was not kept and where.
TEST_F(SplashTest, AFullDataFolderStillStartsWithTheFetchedConfigurationAndSaysItIsNotKept)
{
    QStringList lines;
    const Diagnostics::Sink previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    {
        // The limit lasts to the end of this block, so it covers the fetch, the attempt to keep
        // its result and the routing, and is lifted before the checks that follow.
        FileSizeLimit full(16);
        // Without a working limit the configuration would simply be saved and the test would prove
        // nothing, so it stops here.
        ASSERT_TRUE(full.isActive());
        showSplash(kOnboarding);
        waitForActivation();
        advance(6);
        EXPECT_EQ(presented(), QStringList{"OnboardingViewController"}) << "the start went on without what it fetched";
    }
    Diagnostics::setSink(previous);
    const QStringList said = lines.filter("could not be kept for the next");
    // Exactly one line: none would hide the loss from the user, and several would repeat it for a
    // single start.
    ASSERT_EQ(said.size(), 1) << lines.join("\n").toStdString();
    // The line has to name the folder, since that is where room must be made.
    EXPECT_TRUE(said.first().contains(QFileInfo(RemoteConfig::shared()->storagePath()).path())) << said.first().toStdString();
}

TEST_F(SplashTest, RetryOnceOnlineRoutesAfterTheTexts)
{
    Reachability::setTestOverride(false);
    showSplash();
    ASSERT_TRUE(runUntil([&] { return dialogShown(); }));
    // The ticks run on behind the dialog. After 6 s the texts are done, but without a
    // configuration the fourth tick has nothing to route with.
    advance(6);
    EXPECT_TRUE(dialogShown()); // waiting: the texts are done, nothing to route with

    Reachability::setTestOverride(true);
    ASSERT_TRUE(KitDriver::tap(splash->dialogVC()->primaryBtn()));
    waitForActivation();
    // No clock step is needed after the retry: the texts had finished before, so the arriving
    // configuration routes at once.
    EXPECT_EQ(presented(), QStringList{"HomeNavigationController"});
}

// A usable network path does the work of the retry button: nobody taps the dialog here, and the
// fetch starts from the value set on home.
TEST_F(SplashTest, AReturningNetworkPathFetchesUnlessAFetchIsRunningOrDone)
{
    Reachability::setTestOverride(false);
    showSplash();
    ASSERT_TRUE(runUntil([&] { return dialogShown(); }));
    QList<std::optional<bool>> status;
    auto watch = home->InternetStatus.sink([&](const std::optional<bool>& v) { status << v; });

    Reachability::setTestOverride(true);
    home->LiveInternetConnection = true;
    waitForActivation();
    // The failed start stands first and the fetch that succeeded second. Any further entry would
    // mean that the state was reported once more.
    EXPECT_EQ(status, (QList<std::optional<bool>>{false, true}));

    // Loaded now: a further usable path starts nothing.
    home->LiveInternetConnection = true;
    ASSERT_TRUE(runUntilIdle([] { return HttpSession::shared()->runningCount() > 0; }));
    // The same value was assigned a second time, and the list has not grown: a configuration
    // already loaded is not fetched again.
    EXPECT_EQ(status.size(), 2);
}

// The same notification is posted twice. Before the configuration is active it leads nowhere;
// afterwards it opens the home screen without waiting for the texts, as the clock never moves in
// this test.
TEST_F(SplashTest, TheOnboardedNotificationRoutesOnlyOnceConfigurationIsActive)
{
    const QString onboarded = QString::fromLatin1(LaunchNotificationNames::onboarded);
    showSplash();
    NotificationCenter::defaultCenter().post(onboarded);
    EXPECT_TRUE(presented().isEmpty());
    waitForActivation();
    NotificationCenter::defaultCenter().post(onboarded);
    EXPECT_EQ(presented(), QStringList{"HomeNavigationController"});
}

TEST_F(SplashTest, TheFirstLaunchIsRecordedForTheInteractiveOnboarding)
{
    const QString key = QString::fromLatin1(UserDefaultsKeys::isFirstLoad);
    struct Case {
        const char* name;
        std::optional<bool> stored;
        bool expected;
    };
    // The missing case has to come first, because every pass leaves the key stored as false. The
    // later cases write their own value over it.
    for (const Case& c : {Case{"missing", std::nullopt, true}, Case{"true", true, true}, Case{"false", false, false}}) {
        SCOPED_TRACE(c.name);
        // Home is shared by all passes, so the flag is cleared to keep a true from the pass before
        // from being taken for this one's result.
        home->showInteractiveOnboarding = false;
        if (c.stored) StandardDefaults::shared().setBool(key, *c.stored);
        showSplash();
        // The flag is set while the screen is being shown, before the event loop runs. The stored
        // key is changed only later, so the decision still sees the old value.
        EXPECT_EQ(home->showInteractiveOnboarding, c.expected);
        // Written once the first frame is shown.
        EXPECT_TRUE(runUntil([&] { return StandardDefaults::shared().isKeyPresent(key) && !StandardDefaults::shared().boolForKey(key); }));
        // The fetch is allowed to finish, so it does not run on into the next pass.
        waitForActivation();
    }
}

TEST_F(SplashTest, PlaysItsLaunchAnimationAndLooksRight)
{
    auto animation = SplashAnimation::make();
    ASSERT_EQ(animation->frameCount(), SplashAnimation::kFrameCount);
    // Frames are drawn when first shown, each once.
    EXPECT_TRUE(animation->frames[9].isNull());
    // The first request draws the frame, and the second must return the same object, not a new
    // drawing. Frame 0 is compared as well, to show that the frames really differ.
    const Image ninth = animation->frame(9);
    EXPECT_FALSE(ninth.isNull());
    EXPECT_TRUE(animation->frame(9).isSameObject(ninth));
    EXPECT_NE(animation->frame(0).bitmap(), ninth.bitmap());
    EXPECT_EQ(animation->loopCount, 0);

    showSplash();
    AnimatedImagePlayer* player = AnimatedImagePlayer::of(splash->animationView());
    ASSERT_NE(player, nullptr);
    // The first tick is at 1.5 s, so the label now holds the text that the screenshots below are
    // taken with.
    advance(1.5);
    EXPECT_TRUE(player->isPlaying());
    // Loops and the current frame are counted together, because the animation may just have
    // wrapped round. After one full loop the current frame can be 0 again, while the sum is
    // kFrameCount.
    EXPECT_GT(player->completedLoops() * SplashAnimation::kFrameCount + player->currentFrame(), 0);
    EXPECT_TRUE(Screenshots::keep(&window(), QStringLiteral("splash"), "Loading App Settings"));

    window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    EXPECT_TRUE(Screenshots::keep(&window(), QStringLiteral("splash-dark"), "Loading App Settings"));
    waitForActivation();
}

// The splash stays under the home screen for the whole run; its frames must not.
TEST_F(SplashTest, TheLaunchAnimationIsLetGoOnceTheHomeScreenCoversIt)
{
    showSplash();
    waitForActivation();
    // The player must exist at first, or its absence later would not show that it was let go.
    ASSERT_NE(AnimatedImagePlayer::of(splash->animationView()), nullptr);
    advance(6);
    ASSERT_EQ(presented(), QStringList{"HomeNavigationController"});
    // The release need not happen in the same step as the route, so the event loop is given time
    // for it.
    EXPECT_TRUE(runUntil([&] { return AnimatedImagePlayer::of(splash->animationView()) == nullptr; }));
    // Frames could also be held by the view's image or by its cache of scaled copies, so both have
    // to be empty besides the player being gone.
    EXPECT_TRUE(splash->animationView()->image().isNull());
    EXPECT_EQ(splash->animationView()->scaledCacheCount(), 0);
}
