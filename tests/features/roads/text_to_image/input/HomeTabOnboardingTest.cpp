// The home tab's first-run walkthrough: from the prompt box to the generate button, and gone
// once the user generates.
#include "tests/features/roads/text_to_image/input/InputFixture.h"

#include "features/blocks/prompt/PromptCustomTextView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/sdk/ConsentFormView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/tips/HighlightInteractualOverlay.h"

#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class HomeTabOnboardingTest : public InputFixture {
protected:
    // The hole of the overlay, in window coordinates, covers the widget.
    static bool holeCovers(HighlightInteractualOverlay* overlay, QWidget* widget)
    {
        const QRectF hole = overlay->transparentRect().translated(overlay->mapTo(overlay->window(), QPoint(0, 0)));
        const QRectF target(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        return hole.adjusted(-1, -1, 1, 1).contains(target);
    }
};

TEST_F(HomeTabOnboardingTest, WalksFromThePromptToTheGenerateButtonAndEndsOnGenerate)
{
    fetch({{"enable_interactive_onboarding", true}});
    HomeViewModel::shared().showInteractiveOnboarding = true;
    KitScope scope;
    showHome(scope);
    EXPECT_TRUE(homeTab->mainScrollView()->isOffsetHeld());
    scope.advance(0.01);
    HighlightInteractualOverlay* overlay = homeTab->overlay();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive);
    EXPECT_EQ(overlay->infoLabel()->text(), TextToImageBaseViewController::kPromptStepText);
    EXPECT_TRUE(holeCovers(overlay, input->promptView()));
    EXPECT_TRUE(input->promptView()->generatePromptBtn()->isHidden());
    shoot(scope, "tti_home_onboarding_prompt", "Ornivel");

    ASSERT_TRUE(type(QStringLiteral("a fox")));
    scope.advance(0.3);
    EXPECT_EQ(overlay->infoLabel()->text(), TextToImageBaseViewController::kPromptStepText) << "moves only after 0.5 s";
    scope.advance(0.5);
    EXPECT_EQ(overlay->infoLabel()->text(), TextToImageBaseViewController::kGenerateStepText);
    EXPECT_TRUE(holeCovers(overlay, input->generateButtonView()));
    shoot(scope, "tti_home_onboarding_generate", "Ornivel");

    ASSERT_TRUE(KitDriver::tap(input->generateButtonView()));
    ASSERT_TRUE(runUntil([&] { return !homeTab->overlay(); }));
    EXPECT_FALSE(HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive);
    EXPECT_FALSE(homeTab->mainScrollView()->isOffsetHeld());
    EXPECT_FALSE(input->promptView()->generatePromptBtn()->isHidden());
    // The tap went on to start the first job.
    EXPECT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 2; }));
}

TEST_F(HomeTabOnboardingTest, TheWalkthroughIsFinishedByKeyboardAlone)
{
    fetch({{"enable_interactive_onboarding", true}});
    HomeViewModel::shared().showInteractiveOnboarding = true;
    KitScope scope;
    showHome(scope);
    scope.activate();
    scope.advance(0.01);
    ASSERT_TRUE(homeTab->overlay());
    Window* window = &scope.window();
    PromptCustomTextView* prompt = input->promptView();
    const auto focusedInPrompt = [&] { return prompt->isAncestorOf(QApplication::focusWidget()); };

    // Tab and Shift+Tab stay in the highlighted prompt box, whatever lies under the dim.
    for (Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::NoModifier}) {
        ASSERT_TRUE(KitDriver::pressKey(window, shift ? Qt::Key_Backtab : Qt::Key_Tab, shift));
        EXPECT_TRUE(focusedInPrompt()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    ASSERT_TRUE(type(QStringLiteral("a fox")));
    scope.advance(0.5);
    ASSERT_EQ(homeTab->overlay()->infoLabel()->text(), TextToImageBaseViewController::kGenerateStepText);
    // Return in the prompt box goes on to the highlighted generate button.
    ASSERT_TRUE(KitDriver::pressKey(window, Qt::Key_Return));
    ASSERT_TRUE(runUntil([&] { return !homeTab->overlay(); }));
    EXPECT_FALSE(HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive);
    EXPECT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 2; }));
}

TEST_F(HomeTabOnboardingTest, WaitsUntilAScreenPresentedAtLaunchHasGone)
{
    fetch({{"enable_interactive_onboarding", true}});
    HomeViewModel::shared().showInteractiveOnboarding = true;
    KitScope scope;
    showHome(scope);
    // What the launch presents over the home first (the consent form, what's new).
    auto consent = std::make_shared<ViewController>();
    consent->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    navigation->present(consent, false);
    scope.advance(3);
    EXPECT_FALSE(homeTab->overlay()) << "the walkthrough would take the taps the consent form needs";
    consent->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return !navigation->presentedViewController(); }));
    scope.advance(0.6);
    ASSERT_TRUE(homeTab->overlay());
    EXPECT_TRUE(holeCovers(homeTab->overlay(), input->promptView()));

    // One presented once the walkthrough runs: it steps aside at once, then comes back.
    auto later = std::make_shared<ViewController>();
    later->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    navigation->present(later, false);
    EXPECT_FALSE(homeTab->overlay()->isVisible());
    later->dismiss(false);
    ASSERT_TRUE(runUntil([&] { return !navigation->presentedViewController(); }));
    EXPECT_TRUE(homeTab->overlay()->isVisible());
}

// Covered, the walkthrough keeps no timer of its own; it starts as the cover goes, with the clock
// standing still: a presentation as it is dismissed, a pushed screen as it is popped.
TEST_F(HomeTabOnboardingTest, WhileCoveredItWaitsWithoutATimerAndStartsTheMomentTheCoverGoes)
{
    fetch({{"enable_interactive_onboarding", true}});
    for (const bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "pushed" : "presented");
        HomeViewModel::shared().showInteractiveOnboarding = true;
        HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive = false;
        KitScope scope;
        const std::size_t idle = scope.clock().pendingCount();
        showHome(scope);
        auto cover = std::make_shared<ViewController>();
        if (pushed) {
            navigation->pushViewController(cover, false);
        } else {
            cover->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
            navigation->present(cover, false);
        }
        scope.advance(0.02);
        EXPECT_FALSE(homeTab->overlay());
        EXPECT_EQ(scope.clock().pendingCount(), idle) << "nothing scheduled while the home is covered";
        scope.advance(5);
        EXPECT_FALSE(homeTab->overlay());

        if (pushed)
            navigation->popViewController(false);
        else
            cover->dismiss(false);
        ASSERT_TRUE(runUntil([&] { return homeTab->overlay() != nullptr; }));
        EXPECT_TRUE(homeTab->overlay()->isVisible());
        EXPECT_EQ(homeTab->overlay()->infoLabel()->text(), TextToImageBaseViewController::kPromptStepText);
    }
}

TEST_F(HomeTabOnboardingTest, StepsAsideTheMomentAConsentFormComesAndBackOnceItHasGone)
{
    fetch({{"enable_interactive_onboarding", true}});
    HomeViewModel::shared().showInteractiveOnboarding = true;
    KitScope scope;
    showHome(scope);
    scope.advance(0.6);
    ASSERT_TRUE(homeTab->overlay());
    ASSERT_TRUE(homeTab->overlay()->isVisible());

    // No clock moves: the form's coming and going are what the walkthrough follows.
    auto* consent = new ConsentFormView(&scope.window(), QUrl(), [](std::optional<ConsentChoice>) {});
    EXPECT_TRUE(consent->isVisible());
    EXPECT_FALSE(homeTab->overlay()->isVisible());
    // A closed form stays until it is deleted, after what its answer opens next (the prompt-history
    // introduction) has come: the walkthrough is not shown, nor read, in between.
    consent->closeWith(ConsentChoice::consented);
    EXPECT_FALSE(homeTab->overlay()->isVisible());
    ASSERT_TRUE(runUntil([&] { return homeTab->overlay()->isVisible(); }));
    EXPECT_TRUE(scope.window().findChildren<ConsentFormView*>().isEmpty());
}

TEST_F(HomeTabOnboardingTest, WithTheRemoteSwitchOffNoOverlayComesAndThePageScrolls)
{
    fetch({{"enable_interactive_onboarding", false}});
    HomeViewModel::shared().showInteractiveOnboarding = true;
    KitScope scope;
    showHome(scope);
    scope.advance(1);
    EXPECT_FALSE(homeTab->overlay());
    EXPECT_FALSE(homeTab->mainScrollView()->isOffsetHeld());
    EXPECT_FALSE(HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive);
}

} // namespace
