/*
 * Plays a user's hands on the prompt-history onboarding card: swipes, an arrow key and taps go in,
 * and the tests check which page it rests on, how it closes and what is remembered. Two tests get
 * the card from present(), which puts it over the fixture's root screen, then reach its pager and
 * current page through casting helpers. Whether it is gone is read from the root's presented
 * controller, and whether it was closed for good from the shared defaults. The last test builds
 * one page by itself, without a card.
 */
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/PromptHistoryOnboardingViewController.h"
#include "features/blocks/prompt/history/PromptHistoryOnboardingPageViewController.h"
#include "features/blocks/prompt/history/PromptHistoryPagingViewController.h"
#include "features/blocks/prompt/history/PromptHistoryScreens.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/PageControl.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/media/ImageLoader.h"
#include "tests/features/roads/onboarding/OnboardingFixture.h"

#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class PromptHistoryOnboardingTest : public OnboardingFixture {
protected:
    void SetUp() override
    {
        // The base makes scope, whose window is used below, so it has to run first.
        OnboardingFixture::SetUp();
        registerPromptHistoryScreens();
        // Keys go to the focus, which only an active window hands out.
        scope->window().activateWindow();
        // A fatal failure during set-up makes GoogleTest skip the test body, so no key press is
        // tried on a window without focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scope->window()));
    }

    // Presented as the home navigation does: over the full screen, the home visible behind.
    std::shared_ptr<PromptHistoryOnboardingViewController> present()
    {
        auto onboarding = Storyboard("PromptHistory").instantiate<PromptHistoryOnboardingViewController>("PromptHistoryOnboardingViewController");
        // An ASSERT macro cannot be used in a function that returns a value, so a failed lookup is
        // recorded here and null is returned; callers check for it.
        EXPECT_NE(onboarding, nullptr);
        if (!onboarding) return nullptr;
        onboarding->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        root->present(onboarding, true);
        // Visibility alone is not enough: pager() and page() go through the card's pager and would
        // meet a null one.
        EXPECT_TRUE(runUntil([&] { return onboarding->view()->isVisible() && onboarding->pager(); }));
        // The presentation is animated, so the test clock is moved on before the card is handed to
        // the caller.
        scope->advance(0.6);
        return onboarding;
    }

    // The flag lives in the shared defaults and not in the card, so it can be read after the card
    // is gone.
    static bool closed() { return StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding)); }

    bool dismissed() { return root->presentedViewController() == nullptr; }

    static PromptHistoryPagingViewController* pager(PromptHistoryOnboardingViewController& onboarding)
    {
        return qobject_cast<PromptHistoryPagingViewController*>(onboarding.pager());
    }
    static int page(PromptHistoryOnboardingViewController& onboarding)
    {
        // Pages count from 1, and 0 means the current controller is not an onboarding page. The
        // pager itself is followed without a check, so the card must already have one.
        auto* current = qobject_cast<PromptHistoryOnboardingPageViewController*>(pager(onboarding)->currentPage());
        return current ? current->page() : 0;
    }
    // A finger swipe across the page area.
    bool swipe(PromptHistoryOnboardingViewController& onboarding, bool forward)
    {
        QWidget* area = KitDriver::findWidget(pager(onboarding)->view(), QStringLiteral("pageArea"));
        // The finger travels 70% of the width at half height: in an area 400 wide, a forward swipe
        // runs from x = 340 to x = 60.
        const QPointF left(area->width() * 0.15, area->height() / 2.0), right(area->width() * 0.85, area->height() / 2.0);
        // The result tells whether the drag was carried out, not whether the page changed: a swipe
        // at either end still counts as done.
        return KitDriver::drag(area, forward ? right : left, forward ? left : right, 8, &scope->clock(), 0.15);
    }
};

TEST_F(PromptHistoryOnboardingTest, PagesMoveOneAtATimeWithoutWrappingAndTheIndicatorFollows)
{
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    auto* paging = pager(*onboarding);
    ASSERT_NE(paging, nullptr);
    // Fatal, because the rest of the test counts on three pages: the swipes stop at 3, and entry 2
    // of the pager's controllers is read.
    ASSERT_EQ(paging->presentationCount(), 3);
    EXPECT_EQ(paging->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(paging->pageControl()->currentPage(), 0);
    EXPECT_EQ(page(*onboarding), 1);

    // Each page's picture comes from the program's own resources, animated.
    auto* picture = qobject_cast<PromptHistoryOnboardingPageViewController*>(paging->currentPage())->topImageView();
    // Its first frame is there as soon as the card shows, not only once the animation has decoded.
    EXPECT_FALSE(picture->image().isNull());
    ASSERT_TRUE(runUntil([&] { return !picture->image().isNull(); }));
    scope->advance(1.2); // a few frames on
    screenshot(QStringLiteral("prompt-history-onboarding-page1"), "Every prompt is kept");

    EXPECT_TRUE(swipe(*onboarding, false));
    EXPECT_EQ(page(*onboarding), 1) << "no page before the first";
    // The third swipe starts on the last page and would reveal a wrap back to 1. The indicator
    // counts from 0, so it is expected at 1, 2 and 2.
    for (int expected : {2, 3, 3}) {
        ASSERT_TRUE(swipe(*onboarding, true)) << KitDriver::failureReason().toStdString();
        EXPECT_EQ(page(*onboarding), expected);
        EXPECT_EQ(paging->pageControl()->currentPage(), expected - 1);
    }
    screenshot(QStringLiteral("prompt-history-onboarding-page3"), "Copy or remove");
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Left)) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(page(*onboarding), 2);

    // The data source at its ends, and for a screen that is not one of its pages.
    EXPECT_EQ(paging->viewControllerBefore(paging->pagingViewControllers[0].get()), nullptr);
    EXPECT_EQ(paging->viewControllerAfter(paging->pagingViewControllers[2].get()), nullptr);
    // A lookup that gave -1 for an unknown screen and then added one would hand back the first
    // page; null is expected instead.
    ViewController stranger;
    EXPECT_EQ(paging->viewControllerAfter(&stranger), nullptr);

    // A tap on a page neither closes the card nor reaches the dimmed background.
    ASSERT_TRUE(KitDriver::tap(paging->currentPage()->view(), QStringLiteral("headingLabel")));
    EXPECT_FALSE(dismissed());
}

TEST_F(PromptHistoryOnboardingTest, ATapOutsidePutsItAwayForNowAndTheCrossForGood)
{
    auto onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    // The cross sits in the card's top-right corner.
    QWidget* card = onboarding->onboardingPagerContainerView();
    Button* cross = onboarding->crossButton();
    // Both rectangles are mapped into the window's coordinates, since positions relative to
    // different parents could not be compared.
    const QRect cardRect(card->mapTo(&scope->window(), QPoint(0, 0)), card->size());
    const QRect crossRect(cross->mapTo(&scope->window(), QPoint(0, 0)), cross->size());
    EXPECT_EQ(crossRect.size(), QSize(48, 48));
    EXPECT_EQ(crossRect.top(), cardRect.top());
    EXPECT_EQ(crossRect.right(), cardRect.right());
    EXPECT_TRUE(KitDriver::isTappable(cross));

    // Eight pixels below the top edge, in the middle, the tap lands above the card on the dimmed
    // background.
    ASSERT_TRUE(KitDriver::tapAt(onboarding->view(), QPointF(onboarding->view()->width() / 2.0, 8)));
    ASSERT_TRUE(runUntil([&] { return dismissed(); }));
    EXPECT_FALSE(closed()) << "shown again at the next launch";

    onboarding = present();
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(page(*onboarding), 1) << "a new showing starts on the first page";
    // The variable cross belongs to the first card, so the button is asked of the new one.
    ASSERT_TRUE(KitDriver::tap(onboarding->crossButton()));
    ASSERT_TRUE(runUntil([&] { return dismissed(); }));
    EXPECT_TRUE(closed());
}

TEST_F(PromptHistoryOnboardingTest, APictureMissingFromTheResourcesLeavesItsPageEmpty)
{
    PromptHistoryOnboardingPageViewController missing(2, QStringLiteral("notAmongTheResources"));
    // The call is made for its effect: asking for the view makes the page build its contents.
    missing.view();
    ASSERT_TRUE(runUntil([] { return ImageLoader::shared().pendingCount() == 0; }));
    // With no load pending and the queued work done, an empty image means the picture was not
    // found, not that it is still on its way.
    runPending();
    EXPECT_TRUE(missing.topImageView()->image().isNull());
    EXPECT_FALSE(missing.headingLabel()->text().isEmpty());
}

} // namespace
