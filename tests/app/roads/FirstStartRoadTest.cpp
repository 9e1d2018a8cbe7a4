// The first start of the app in a new home, as a person meets it, and a second start that keeps
// what the first one stored.
#include "app/navigation/HomeNavigationController.h"
#include "app/splash/SplashViewController.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/ConsentFormView.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class FirstStartRoad : public RoadFixture {
protected:
    ConsentFormView* consentForm() { return window().findChild<ConsentFormView*>(); }
    bool shown(QWidget* widget) { return widget && widget->isVisible(); }
};

TEST_F(FirstStartRoad, OnboardingConsentAndPromptHistoryLeadToTheHomeWithItsWalkthrough)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<SplashViewController*>(topMost()); })) << screens().toStdString();
    screenshot("splash");

    // The splash statuses run out, then the first-run onboarding plays.
    OnboardingViewController* onboarding = readyOnboarding();
    ASSERT_TRUE(onboarding) << screens().toStdString();
    screenshot("onboarding");
    ASSERT_TRUE(KitDriver::tap(onboarding->getStartedButton())) << KitDriver::failureReason().toStdString();

    // The home, and over it the consent form, once. (Nothing raises the what's-new version, so
    // the flagged feature's sheet waits for its link.)
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<HomeNavigationController*>(window().rootViewController()->presentedViewController()); }))
        << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return shown(consentForm()); })) << screens().toStdString();
    screenshot("consent");
    ASSERT_TRUE(KitDriver::tap(consentForm(), QStringLiteral("consentButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return !shown(consentForm()); }));

    // Then the prompt-history introduction, closed for good with its cross.
    auto* history = waitForScreen<PromptHistoryOnboardingViewController>();
    ASSERT_TRUE(history) << screens().toStdString();
    screenshot("prompt_history_onboarding");
    ASSERT_TRUE(KitDriver::tap(history->view(), QStringLiteral("crossButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<HomeNavigationController*>(topMost()) || !dynamic_cast<PromptHistoryOnboardingViewController*>(topMost()); }));

    // The walkthrough points at the prompt box.
    QWidget* overlay = nullptr;
    ASSERT_TRUE(waitFor([&] {
        overlay = KitDriver::findWidget(&window(), QStringLiteral("interactiveOnboardingOverlay"));
        return shown(overlay);
    })) << screens().toStdString();
    screenshot("home_walkthrough");

    StandardDefaults& defaults = StandardDefaults::shared();
    EXPECT_TRUE(defaults.boolForKey(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding)));
    EXPECT_TRUE(defaults.boolForKey(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding)));
    const QStringList events = loggedEvents();
    EXPECT_TRUE(events.contains("consent.presentForm")) << events.join(", ").toStdString();
    EXPECT_TRUE(received("/remote-config"));
    EXPECT_EQ(analytics("App_Open").size(), 1);
}

TEST_F(FirstStartRoad, TheHomeKeepsItsBarThroughTheWalkthrough)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_NO_FATAL_FAILURE(passFirstStart());
    auto* home = dynamic_cast<TextToImageBaseViewController*>(topMost());
    ASSERT_TRUE(home) << screens().toStdString();
    QWidget* overlay = nullptr;
    ASSERT_TRUE(waitFor([&] {
        overlay = KitDriver::findWidget(&window(), QStringLiteral("interactiveOnboardingOverlay"));
        return shown(overlay);
    })) << screens().toStdString();
    runFor(1);

    // The bar above the page the walkthrough holds still keeps its height, the prompt below it.
    QWidget* bar = home->navigationBarView();
    QWidget* prompt = home->ttiSingleViewController()->promptView();
    const auto barHeight = [&] { return bar->height(); };
    const auto promptTop = [&] { return prompt->mapTo(home->view(), QPoint(0, 0)).y(); };
    const int walkthroughBar = barHeight();
    EXPECT_GT(walkthroughBar, 0);
    EXPECT_GE(walkthroughBar, bar->minimumSizeHint().height());
    EXPECT_GE(promptTop(), bar->geometry().bottom());

    // Escape ends it: the same bar.
    ASSERT_TRUE(KitDriver::pressKey(&window(), Qt::Key_Escape)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return !shown(KitDriver::findWidget(&window(), QStringLiteral("interactiveOnboardingOverlay"))); }));
    runFor(1);
    EXPECT_EQ(barHeight(), walkthroughBar);
}

} // namespace
