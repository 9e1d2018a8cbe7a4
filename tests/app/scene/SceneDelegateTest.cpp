/*
 * Launches the scene delegate in a test shell and checks which screens a link, the onboarding
 * flags and the app's activation lead to. The fixture serves a remote configuration, connects the
 * scene with its launch links and waits until the splash screen has routed; the tests then move
 * time on with advance and compare the presented controllers. A link that can't be shown yet is
 * kept in the shared deep link manager, so the tests look there as well as at the screens. Two
 * plain tests cover the recognition of links and their selection from the program arguments
 * without a shell.
 */
#include "app/scene/SceneDelegate.h"
#include "app/scene/SceneSession.h"
#include "platform/sdk/SdkLog.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/Screenshots.h"
#include "tests/support/SdkLogReader.h"
#include "tests/app/navigation/ShellFixture.h"

#include <QGuiApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The two documents differ only in the general onboarding flag, which decides whether the splash
// screen routes to the onboarding or to the home screen. The prompt history flag is on in both, so
// the home screen has something of its own to present, which a link then replaces.
constexpr char kOnboarding[] = R"({"enable_general_onboarding": true, "Show_promptHistory_onboarding": true})";
constexpr char kHomeOnly[] = R"({"enable_general_onboarding": false, "Show_promptHistory_onboarding": true})";

class SceneTest : public ShellFixture {
protected:
    // Connects the scene in the window with these launch links and lets the splash screen run
    // until it has routed.
    void launch(const QList<QUrl>& links, const char* document)
    {
        // The document has to be in place before the scene connects, because the launch then waits
        // for the remote configuration to succeed.
        server.setRemoteConfig(document);
        // The callback only counts, so a test can tell how often the theme was asked for.
        scene = std::make_unique<SceneDelegate>(&window(), [this] { ++themeApplied; });
        scene->sceneWillConnect(links);
        ASSERT_TRUE(runUntil([&] { return home->remoteSuccess.value() == true; }));
        advance(6);
    }

    // Each test reads only the SDK entries it wrote.
    SdkTestScope sdk;
    // Made in launch rather than in SetUp, since each test chooses its links and document first.
    // Being declared after the SDK scope, it is destroyed before it.
    std::unique_ptr<SceneDelegate> scene;
    int themeApplied = 0;
};

} // namespace

TEST(SceneDelegate, RecognisesTheWhatsNewDeepLink)
{
    struct Case {
        const char* url;
        bool expected;
    };
    // Scheme and host must both match as a whole, the scheme in either case; path, query and
    // fragment don't matter. In "ornivel:whats-new" there are no slashes, so whats-new is a path
    // and the host is empty, which is why it is refused.
    const QList<Case> cases{
        {"ornivel://whats-new", true},
        {"ORNIVEL://whats-new", true},
        {"Ornivel://whats-new/some/path?from=mail#top", true},
        {"ornivel://whats-new-today", false},
        {"ornivel://whats", false},
        {"ornivel://", false},
        {"ornivel:whats-new", false},
        {"https://whats-new", false},
        {"whats-new", false},
        {"ornivelx://whats-new", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneDelegate::isWhatsNewDeepLink(QUrl(QString::fromLatin1(c.url))), c.expected) << c.url;
    EXPECT_FALSE(SceneDelegate::isWhatsNewDeepLink(std::nullopt));
}

TEST(SceneSession, TakesTheLinksAmongTheProgramArguments)
{
    // The first argument is the program's own name and is passed over even when it looks like a
    // link. Of the rest only the app's scheme counts, so the option, the two files and the https
    // address drop out and two links remain, in their order.
    const QStringList arguments{"ornivel://program-name", "ornivel://whats-new", "--settings", "/tmp/settings.json",
                                "Ornivel://other", "https://example.org", "notes.txt"};
    EXPECT_EQ(SceneSession::linksInArguments(arguments), (QList<QUrl>{QUrl("ornivel://whats-new"), QUrl("Ornivel://other")}));
}

TEST_F(SceneTest, ALaunchLinkShowsTheSheetOnceTheHomeScreenIsFirstShown)
{
    launch({QUrl("ornivel://whats-new")}, kHomeOnly);
    ASSERT_EQ(presented(), QStringList{"HomeNavigationController"});
    // The link is taken from the manager as soon as the home screen is there, before its sheet is
    // seen.
    EXPECT_FALSE(DeeplinksManager::shared().pendingDeeplinkToHandle.has_value());
    // Instead of the launch presentations: the sheet, half a second later.
    advance(0.4);
    // At 0.4 seconds the sheet must still be missing; the next 0.1 completes the half second.
    EXPECT_EQ(presented(), QStringList{"HomeNavigationController"});
    advance(0.1);
    ASSERT_TRUE(runUntil([&] { return presented() == QStringList({"HomeNavigationController", "WhatsNewViewController"}); }));
}

TEST_F(SceneTest, ALinkWhileTheHomeScreenIsUpReplacesWhatItPresents)
{
    launch({}, kHomeOnly);
    // Without a link the home screen presents the prompt history onboarding, and the test needs it
    // up so that there is something to replace.
    ASSERT_TRUE(runUntil([&] {
        return presented() == QStringList({"HomeNavigationController", "PromptHistoryOnboardingViewController"});
    }));
    scene->openURLContexts({QUrl("ornivel://whats-new"), QUrl("ornivel://ignored")});
    EXPECT_FALSE(DeeplinksManager::shared().pendingDeeplinkToHandle.has_value());
    advance(0.5);
    ASSERT_TRUE(runUntil([&] { return presented() == QStringList({"HomeNavigationController", "WhatsNewViewController"}); }));
}

TEST_F(SceneTest, ALinkDuringTheOnboardingWaitsForTheHomeScreen)
{
    launch({}, kOnboarding);
    ASSERT_EQ(presented(), QStringList{"OnboardingViewController"});
    scene->openURLContexts({QUrl("ornivel://whats-new")});
    // A second is twice the sheet's delay, so a link acted on during the onboarding would have
    // shown by now.
    advance(1);
    EXPECT_EQ(presented(), QStringList{"OnboardingViewController"});
    EXPECT_TRUE(DeeplinksManager::shared().pendingDeeplinkToHandle.has_value());

    advance(10); // Get Started comes in after ten seconds of the video
    ASSERT_TRUE(KitDriver::tap(KitDriver::topMost(&window())->view(), QStringLiteral("getStartedButton")));
    ASSERT_EQ(presented(), QStringList{"HomeNavigationController"});
    EXPECT_FALSE(DeeplinksManager::shared().pendingDeeplinkToHandle.has_value());
    advance(0.5);
    ASSERT_TRUE(runUntil([&] { return presented() == QStringList({"HomeNavigationController", "WhatsNewViewController"}); }));
}

TEST_F(SceneTest, OtherLinksDoNothingButReachTheSocialPlatform)
{
    // A launch link other than the what's new one leaves the home screen to its usual
    // presentation, which is waited for here.
    launch({QUrl("ornivel://settings")}, kHomeOnly);
    ASSERT_TRUE(runUntil([&] {
        return presented() == QStringList({"HomeNavigationController", "PromptHistoryOnboardingViewController"});
    }));
    for (const char* url : {"ornivel://whats-new-today", "https://example.org/whats-new", "ornivel://whats-new"})
        scene->openURLContexts({QUrl(QString::fromLatin1(url))});
    scene->openURLContexts({});
    advance(0.4);
    EXPECT_EQ(presented(), QStringList({"HomeNavigationController", "PromptHistoryOnboardingViewController"}));

    // An entry without a URL is listed as "?", so a wrong count is reported together with what was
    // offered.
    QStringList offered;
    for (const SdkLogEntry& entry : sdk.log().entries(QStringLiteral("social.openUrl"))) offered << entry.text("url").value_or("?");
    EXPECT_EQ(offered.size(), 3) << offered.join(", ").toStdString();
}

TEST_F(SceneTest, EveryActivationReappliesTheStoredTheme)
{
    launch({}, kHomeOnly);
    // The launch may already have applied the theme, so the test counts from here instead of from
    // zero.
    const int before = themeApplied;
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(themeApplied, before);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    // The second signal repeats a state already reached and still counts, which makes the expected
    // rise two.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(themeApplied, before + 2);
}

TEST_F(SceneTest, TheHomeScreenWithItsTwoTabsLooksRight)
{
    // With both flags off nothing is presented over the home screen, so the pictures show it
    // uncovered.
    launch({}, R"({"enable_general_onboarding": false, "Show_promptHistory_onboarding": false})");
    ASSERT_EQ(presented(), QStringList{"HomeNavigationController"});
    runPending();
    EXPECT_TRUE(Screenshots::keep(&window(), QStringLiteral("home")));
    // The same window is switched to dark and kept again, so the two pictures differ in style and
    // not in launch.
    window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    EXPECT_TRUE(Screenshots::keep(&window(), QStringLiteral("home-dark")));
}
