// The first start as a screen reader reads it: the onboarding, the consent panel over the home,
// the prompt-history introduction and the walkthrough, whose hole lets the focus through.
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/Window.h"
#include "platform/sdk/ConsentFormView.h"
#include "tests/app/screen_reader/ScreenReaderRoad.h"
#include "tests/support/KitDriver.h"
#include "ui/style/ViewAlpha.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Walks one first start from launch to the walkthrough and reads each screen on the way. Each stop
// is left by its own button, and the next is waited for before it is read, so the steps can't be
// reordered or tested apart.
class FirstStartScreenReader : public ScreenReaderRoad {};

TEST_F(FirstStartScreenReader, TheOnboardingConsentIntroductionAndWalkthrough)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    auto* onboarding = waitForScreen<OnboardingViewController>();
    ASSERT_TRUE(onboarding) << screens().toStdString();
    // The button can be tappable while it is still fading in, so its alpha is awaited too, with a
    // threshold just under 1 instead of an exact match.
    ASSERT_TRUE(waitFor([&] {
        return KitDriver::isTappable(onboarding->getStartedButton()) && ViewAlpha::alpha(onboarding->getStartedButton()) > 0.99;
    }));
    readScreen(QStringLiteral("onboarding"));
    ASSERT_TRUE(KitDriver::tap(onboarding->getStartedButton())) << KitDriver::failureReason().toStdString();

    ConsentFormView* consent = nullptr;
    // The consent form is looked for as a view inside the window, not as a screen of its own.
    ASSERT_TRUE(waitFor([&] { return (consent = window().findChild<ConsentFormView*>()) && consent->isVisible(); })) << screens().toStdString();
    readScreen(QStringLiteral("consent panel"));
    ASSERT_TRUE(KitDriver::tap(consent, QStringLiteral("consentButton"))) << KitDriver::failureReason().toStdString();

    auto* history = waitForScreen<PromptHistoryOnboardingViewController>();
    ASSERT_TRUE(history && waitFor([&] { return !history->isBeingPresented(); })) << screens().toStdString();
    readScreen(QStringLiteral("prompt history introduction"));
    ASSERT_TRUE(KitDriver::tap(history->view(), QStringLiteral("crossButton"))) << KitDriver::failureReason().toStdString();

    QWidget* overlay = nullptr;
    // The overlay is looked up anew at each turn, and is null until the walkthrough has made it.
    ASSERT_TRUE(waitFor([&] {
        overlay = KitDriver::findWidget(&window(), QStringLiteral("interactiveOnboardingOverlay"));
        return overlay && overlay->isVisible();
    })) << screens().toStdString();
    readScreen(QStringLiteral("walkthrough"));
}

} // namespace
