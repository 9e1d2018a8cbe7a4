/*
 * Checks the first-run onboarding from its presentation to the moment it hands back to its
 * delegate. Each test presents the screen over a plain root controller and moves a manual clock,
 * so the ten-second wait and the fades take no real time. The screen can be left by Get Started,
 * by Space or by Escape, and each way ends in one call to the delegate. A video that ends early or
 * can't be found brings the button forward. The seen flag lives in the shared defaults, so the
 * tests read it there and not from the screen.
 */
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/Storyboard.h"
#include "tests/features/roads/onboarding/OnboardingFixture.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/style/ViewAlpha.h"

#include "platform/kit/base/ColorContrast.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/controllers/Window.h"

#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Counts the calls, and the tests wait for exactly one.
class Splash : public OnboardingViewControllerDelegate {
public:
    void onboardingDidFinish() override { ++finished; }
    int finished = 0;
};

class FirstRunOnboardingTest : public OnboardingFixture {
protected:
    void SetUp() override
    {
        OnboardingFixture::SetUp();
        // The fades run on the manual clock.
        scope.reset();
        scope.emplace(true);
        // An empty controller to present over; once onboarding has left, its
        // presentedViewController is null again.
        root = std::make_shared<ViewController>();
        scope->show(root);
    }

    // Without an address the screen keeps its own video. Returns only after the screen has
    // appeared, so a test can advance the clock from a known start.
    std::shared_ptr<OnboardingViewController> present(const std::optional<QUrl>& video = std::nullopt)
    {
        auto onboarding = Storyboard("Splash").instantiate<OnboardingViewController>("OnboardingViewController");
        // EXPECT and not ASSERT, because ASSERT returns nothing and this function has a value to
        // return; the null check below does the leaving.
        EXPECT_NE(onboarding, nullptr);
        if (!onboarding) return nullptr;
        // Has to be set before the presentation, which is when the video is loaded.
        if (video) onboarding->onboardingVideoUrl = *video;
        onboarding->setDelegate(&splash);
        onboarding->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        root->present(onboarding, false);
        EXPECT_TRUE(runUntil([&] { return onboarding->appearanceState() == ViewController::AppearanceState::Appeared; }));
        return onboarding;
    }

    static double alpha(QWidget* view) { return ViewAlpha::alpha(view); }
    static bool seen() { return StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::hasViewedOnboarding)); }

    Splash splash;
};

TEST_F(FirstRunOnboardingTest, TheHeadingAndButtonComeAfterTenSecondsAndGetStartedHandsBack)
{
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    ASSERT_NE(onboarding->player(), nullptr);
    EXPECT_TRUE(onboarding->onboardingVideoUrl.toString().endsWith("onboardingVideo.mp4"));
    EXPECT_GT(onboarding->player()->rate(), 0) << "the video plays from the first showing";
    EXPECT_EQ(onboarding->player()->currentItem(), onboarding->onboardingVideoUrl);

    // Nine of the ten seconds: nothing shows yet, and the tap has to fail because the button is
    // still fully transparent.
    scope->advance(9.0);
    EXPECT_EQ(alpha(onboarding->onboardingHeadingLabel()), 0);
    EXPECT_EQ(alpha(onboarding->getStartedButton()), 0);
    EXPECT_FALSE(KitDriver::tap(onboarding->getStartedButton())) << "nobody leaves before the button is there";
    EXPECT_FALSE(seen());

    // Reaches ten seconds, the moment of the reveal. Half a second later the heading is halfway
    // through its fade, and the button is just about to start.
    scope->advance(1.0);
    ASSERT_TRUE(onboarding->isRevealed());
    scope->advance(0.5);
    EXPECT_NEAR(alpha(onboarding->onboardingHeadingLabel()), 0.5, 0.2) << "the heading fades in over a second";
    EXPECT_EQ(alpha(onboarding->getStartedButton()), 0) << "the button half a second later";
    // Now 1.6 seconds after the reveal. The heading's one-second fade is over, while the button,
    // which began 0.5 later, is 1.1 seconds in.
    scope->advance(1.1);
    EXPECT_EQ(alpha(onboarding->onboardingHeadingLabel()), 1);
    EXPECT_GT(alpha(onboarding->getStartedButton()), 0.9);
    // Paused, the still of the video stands where its frames would (the test player draws none).
    auto* still = onboarding->view()->findChild<ImageView*>("thumbnailImageView");
    // The still is not there at once, so its picture is awaited before its visibility is checked.
    ASSERT_TRUE(runUntil([&] { return !still->image().isNull(); }));
    onboarding->player()->pause();
    scope->advance(0.1);
    ASSERT_TRUE(runUntil([&] { return still->isVisible(); }));
    screenshot(QStringLiteral("first-run-onboarding"), "Pictures from your words");

    ASSERT_TRUE(KitDriver::tap(onboarding->getStartedButton()));
    // Lets the dismissal run on the manual clock; the delegate is told and the root is free again.
    scope->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return splash.finished == 1; }));
    EXPECT_TRUE(seen());
    EXPECT_TRUE(AnalyticalManager::shared().sentEvents().contains(QStringLiteral("Click_Get_Started")));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(FirstRunOnboardingTest, AVideoThatEndsOrIsMissingStillLetsTheUserGoOn)
{
    // Ended early: the button comes at its end.
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    // Well short of the ten seconds, so the reveal below can only come from the end of the video.
    scope->advance(3.0);
    onboarding->player()->pause(); // a player rests at the end of its video
    // Emitted by hand, as the test player doesn't play through to an end of its own.
    emit onboarding->player()->didPlayToEnd();
    EXPECT_TRUE(onboarding->isRevealed());
    scope->advance(2.0);
    ASSERT_TRUE(KitDriver::tap(onboarding->getStartedButton()));
    scope->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return splash.finished == 1; }));

    // No video among the resources (or not a video address): at once.
    for (const QUrl& missing : {QUrl(QStringLiteral("qrc:/ornivel/bundle/notThere.mp4")), QUrl::fromLocalFile(QString())}) {
        // Two ways to have no video: a resource address with nothing behind it, and an empty file
        // path.
        SCOPED_TRACE(missing.toString().toStdString());
        auto without = present(missing);
        ASSERT_NE(without, nullptr);
        // Checked before the clock moves: with nothing to play there is no wait, only the fades.
        EXPECT_TRUE(without->isRevealed());
        EXPECT_TRUE(without->player()->currentItem().isEmpty());
        scope->advance(2.0);
        EXPECT_EQ(alpha(without->getStartedButton()), 1);
        // The root can present one screen at a time, so this one must be gone before the next
        // case.
        root->dismiss(false);
        scope->advance(1.0);
    }
}

TEST_F(FirstRunOnboardingTest, ComingBackToTheAppResumesAStoppedVideo)
{
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    onboarding->player()->pause();
    // Called directly in place of the application's own activation. The first call restarts the
    // paused player; the second finds it playing and must not stop it.
    onboarding->didBecameActive();
    EXPECT_GT(onboarding->player()->rate(), 0);
    onboarding->didBecameActive();
    EXPECT_GT(onboarding->player()->rate(), 0) << "a playing video is left alone";
}

} // namespace

// Get Started has the keys as it comes, and its ring reads on the screen's dark purple.
TEST_F(FirstRunOnboardingTest, GetStartedHasTheKeysBeforeTheFirstTabAndARingThatReads)
{
    // Qt reports a focus widget only for an active window, so the window is shown and activated
    // before onboarding takes the focus.
    scope->window().show();
    scope->window().activateWindow();
    QApplication::setActiveWindow(&scope->window());
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    // Two seconds beyond the reveal, when both fades are over.
    scope->advance(OnboardingViewController::kRevealAfter + 2.0);
    ASSERT_TRUE(onboarding->isRevealed());
    EXPECT_EQ(QApplication::focusWidget(), onboarding->getStartedButton());

    // The ring's colour follows the palette's highlight, so it is tried with a darker and a
    // lighter blue. Tab brings up the ring, and the focus must stay on Get Started.
    for (const QColor& tint : {QColor(0x00, 0x62, 0xCC), QColor(0x5A, 0xA9, 0xFF)}) {
        QPalette palette = scope->window().palette();
        palette.setColor(QPalette::Highlight, tint);
        scope->window().setPalette(palette);
        ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Tab));
        FocusRing* ring = scope->window().focusRing();
        ASSERT_TRUE(ring->isVisible() && ring->target() == onboarding->getStartedButton());
        const QImage shot = scope->window().grab().toImage();
        // The middle of the ring's top edge, away from its rounded corners.
        const QPoint top = ring->geometry().topLeft() + QPoint(ring->width() / 2, 0);
        // Samples the middle of the ring's line, and the next line the middle of the gap inside
        // it. With a width and gap of 2, for example, they lie 1 and 3 pixels below the top.
        const QColor pen = shot.pixelColor(top + QPoint(0, FocusRing::kWidth / 2));
        const QColor gap = shot.pixelColor(top + QPoint(0, FocusRing::kWidth + FocusRing::kGap / 2));
        EXPECT_GE(ColorContrast::ratio(pen, gap), FocusRing::kLeastContrast)
            << tint.name().toStdString() << ": " << pen.name().toStdString() << " on " << gap.name().toStdString();
    }
    // Space presses the focused button, so the whole way out works without a pointer.
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Space));
    scope->advance(1.0);
    EXPECT_TRUE(runUntil([&] { return splash.finished == 1; }));
}

TEST_F(FirstRunOnboardingTest, EscapeSkipsTheVideoAndOnboardingCountsAsSeen)
{
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    ASSERT_FALSE(seen());

    // The clock has not moved since the screen appeared, so Escape works during the video and
    // doesn't depend on the reveal.
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Escape)); // before Get Started shows
    scope->advance(1.0);
    ASSERT_TRUE(runUntil([&] { return splash.finished == 1; }));
    EXPECT_TRUE(seen());
    EXPECT_EQ(root->presentedViewController(), nullptr);
}
