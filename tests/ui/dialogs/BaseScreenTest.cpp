// The base screen's navigation items and the custom back control.
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Fonts.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Two base screens in one navigation controller, with the tested one on top of home. The order of
// the members matters: navigation is built from home, so home must be declared before it, and
// scope comes first so that it is destroyed last.
struct NavigationScreen {
    KitScope scope;
    std::shared_ptr<BaseViewController> home = std::make_shared<BaseViewController>();
    std::shared_ptr<BaseViewController> screen = std::make_shared<BaseViewController>();
    std::shared_ptr<NavigationController> navigation = std::make_shared<NavigationController>(home);
    NavigationScreen()
    {
        scope.show(navigation);
        navigation->pushViewController(screen, false);
    }
    Window* window() { return &scope.window(); }
};

} // namespace

// The left and right info buttons share one questionInfoView. Whichever call comes first makes it;
// the later call adds no item and its closure is dropped.
TEST(BaseScreen, InfoButtonIsMadeOnceAndKeepsItsFirstClosure)
{
    NavigationScreen f;
    QStringList taps;
    // Set beforehand so the test can tell appending from replacing.
    auto existing = std::make_shared<BarButtonItem>(QStringLiteral("Edit"), [] {});
    f.screen->navigationItem()->setLeftBarButtonItem(existing);
    f.screen->addLeftInfoButton([&] { taps << "left"; });
    f.screen->addRightInfoButton([&] { taps << "right"; });

    const auto left = f.screen->navigationItem()->leftBarButtonItems();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.first(), existing) << "appended after the items already there";
    EXPECT_EQ(left.last()->customView(), f.screen->questionInfoView.data());
    // The second call asked for the right side, yet nothing appears there, because the button
    // already exists on the left.
    EXPECT_TRUE(f.screen->navigationItem()->rightBarButtonItems().isEmpty());
    ASSERT_TRUE(KitDriver::tap(f.window(), QStringLiteral("questionInfoButton"))) << KitDriver::failureReason().toStdString();
    // The tap goes to the closure of the first call; "right" in the list would mean that the
    // second call had replaced it.
    EXPECT_EQ(taps, QStringList{"left"});
}

TEST(BaseScreen, TheInfoButtonSitsWhollyInsideTheBarOnEitherSide)
{
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        // A fresh screen for each side, since a screen makes its info button once and would ignore
        // the request for the other side.
        NavigationScreen f;
        if (right)
            f.screen->addRightInfoButton([] {});
        else
            f.screen->addLeftInfoButton([] {});
        Button* button = f.screen->questionInfoView.data();
        ASSERT_TRUE(button);
        QWidget* bar = button->parentWidget();
        ASSERT_TRUE(bar);
        EXPECT_EQ(button->width(), 48);
        // The button's geometry is in its parent's coordinates, so it can be compared with the
        // bar's rect directly.
        EXPECT_TRUE(bar->rect().contains(button->geometry())) << "bar " << bar->width() << "x" << bar->height()
                                                              << ", button at " << button->x() << "," << button->y();
        // For the window check the position has to be mapped first, as the button's own x and y
        // count from the bar.
        const QRect inWindow(button->mapTo(f.window(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(f.window()->rect().contains(inWindow));
    }
}

TEST(BaseScreen, DownloadItemIsMadeOnceAndCallsItsClosure)
{
    NavigationScreen f;
    int downloads = 0;
    f.screen->addDownloadButton([&] { ++downloads; });
    // Adding 100 makes a wrong closure show in the number: 1 means the first one ran, 100 the
    // second, 101 both.
    f.screen->addDownloadButton([&] { downloads += 100; });
    ASSERT_EQ(f.screen->navigationItem()->rightBarButtonItems().size(), 1);
    // The view is checked before its size is read and before it is tapped.
    ASSERT_TRUE(f.screen->downloadView);
    EXPECT_EQ(f.screen->downloadView->size(), QSize(44, 44));
    ASSERT_TRUE(KitDriver::tap(f.screen->downloadView)) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(downloads, 1);
}

// Unlike the info button, which joins the items already there, Cancel takes the whole left side:
// the info item added first is gone and one item is left.
TEST(BaseScreen, CancelReplacesTheLeftItemsAndTitleViewShowsTheLastTitle)
{
    NavigationScreen f;
    f.screen->addLeftInfoButton([] {});
    Button* cancel = f.screen->addCancelBarButton();
    ASSERT_EQ(f.screen->navigationItem()->leftBarButtonItems().size(), 1);
    EXPECT_EQ(f.screen->navigationItem()->leftBarButtonItem()->customView(), cancel);
    EXPECT_EQ(cancel->title(), "Cancel");

    const QFont font = Fonts::namedOrSystem(QStringLiteral("Gilroy-SemiBold"), 16);
    f.screen->setNavigationTitle("Settings", Qt::red, font);
    // Called twice on one screen, so that a title view left over from the first call would show
    // the old text or colour.
    f.screen->setNavigationTitle("Advance Settings", Qt::blue, font);
    // The cast gives null for a title view that is not a Label, which is why the pointer is
    // checked before use.
    auto* title = qobject_cast<Label*>(f.screen->navigationItem()->titleView());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Advance Settings");
    EXPECT_EQ(title->textColor(), Color(Qt::blue));
}

// The stack holds home, screen and third. With a closure the back control asks and leaves the
// stack alone; without one it pops a single controller.
TEST(BackButton, PopsOneScreenUnlessTheScreenHandlesLeavingItself)
{
    NavigationScreen f;
    auto third = std::make_shared<BaseViewController>();
    f.navigation->pushViewController(third, false);

    int asked = 0;
    // This one never enters a navigation bar; its handler is called directly, as only the choice
    // between asking and popping matters here.
    NavigationBarBackButtonView asking("Result", f.navigation.get(), [&] { ++asked; });
    asking.didTapOnBackButton();
    EXPECT_EQ(asked, 1);
    // Still three, so the closure replaces the pop and does not run in addition to it.
    EXPECT_EQ(f.navigation->viewControllers().size(), 3);

    auto* back = new NavigationBarBackButtonView("Result", f.navigation.get());
    EXPECT_EQ(back->titleLabel()->text(), "Result");
    // The control is put into the bar of the top screen so that the tap travels through the real
    // window to its button.
    third->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
    ASSERT_TRUE(KitDriver::tap(back->backButton())) << KitDriver::failureReason().toStdString();
    // The pop is animated, so the clock is moved past the transition before the stack is read.
    f.scope.advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(f.navigation->topViewController(), f.screen.get());
    EXPECT_EQ(f.navigation->viewControllers().size(), 2);
}

TEST(BackButton, DoesNothingOnceItsNavigationControllerIsGone)
{
    QPointer<NavigationController> gone;
    NavigationBarBackButtonView* back = nullptr;
    {
        // The shared pointer ends with this block and takes the controller with it, while the back
        // control lives on.
        auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        back = new NavigationBarBackButtonView("Result", navigation.get());
        gone = navigation.get();
    }
    // Guards the test itself: if something else still held the controller, the checks below would
    // not be about a missing one.
    ASSERT_FALSE(gone);
    back->didTapOnBackButton();
    // The control gives null and not a stale pointer, so it must hold the controller without
    // owning it.
    EXPECT_EQ(back->navigationController(), nullptr);
    // It was never given to a parent or a bar item, so the test deletes it.
    delete back;
}
