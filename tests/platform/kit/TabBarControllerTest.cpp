// Tabs: selection moves the appearance calls; removing tabs; the bar's height.
#include "tests/platform/kit/RecordingViewController.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/base/BarMetrics.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/TabBarItem.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// A bar of its own height, as a screen's custom bar class would give.
class TallTabBar : public TabBar {
public:
    // Two distinct heights, 70 without an inset and 80 with one, let the test see from the height
    // alone whether the inset reached the bar.
    int preferredHeight(int bottomSafeInset) const override { return bottomSafeInset > 0 ? 80 : 70; }
};
} // namespace

TEST(TabBarController, TappingATabMovesTheAppearanceToItsScreen)
{
    KitScope scope;
    // Both screens write to one log, so it also records the order of calls between them and not
    // only within each.
    auto log = std::make_shared<QStringList>();
    auto home = RecordingViewController::make("home", log);
    auto tools = RecordingViewController::make("tools", log);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({home, tools});
    tabs->setSelectedIndex(0);
    scope.show(tabs);
    EXPECT_EQ(*log, (QStringList{"home.viewDidLoad", "home.viewWillAppear", "home.viewDidAppear"})) << "only the selected tab loads";

    log->clear();
    QSignalSpy selected(tabs.get(), &TabBarController::didSelect);
    ASSERT_TRUE(KitDriver::tap(&scope.window(), "tabBarItem1")) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(tabs->selectedViewController(), tools.get());
    EXPECT_EQ(selected.count(), 1);
    // The new screen loads before the old one is told anything, and both "will" calls come before
    // either "did" call. Comparing the whole list also rules out doubled or extra calls.
    EXPECT_EQ(*log, (QStringList{"tools.viewDidLoad", "home.viewWillDisappear", "tools.viewWillAppear", "home.viewDidDisappear",
                                 "tools.viewDidAppear"}));

    // The predicate is asked about a tap before the selection changes; returning false refuses it,
    // whatever the tab.
    tabs->setShouldSelect([](ViewController*) { return false; });
    KitDriver::tap(&scope.window(), "tabBarItem0");
    EXPECT_EQ(tabs->selectedIndex(), 1) << "a refused tap keeps the tab";
}

TEST(TabBarController, RemovingTabsKeepsTheSelectedScreen)
{
    KitScope scope;
    auto log = std::make_shared<QStringList>();
    auto a = RecordingViewController::make("a", log);
    auto b = RecordingViewController::make("b", log);
    auto c = RecordingViewController::make("c", log);
    auto tabs = std::make_shared<TabBarController>();
    tabs->setViewControllers({a, b, c});
    tabs->setSelectedIndex(2);
    scope.show(tabs);
    // The selected screen c moves from index 2 to index 1. The selection has to follow the
    // controller and not the number, which would now be out of range.
    tabs->setViewControllers({a, c});
    EXPECT_EQ(tabs->selectedViewController(), c.get());
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(tabs->tabBar()->items().size(), 2);

    // This time the selected screen itself goes. Index 1 no longer exists with one tab left, so
    // the selection lands on a.
    tabs->setViewControllers({a});
    EXPECT_EQ(tabs->selectedViewController(), a.get()) << "a removed selection falls back within the tabs left";
    // The fallback must run the appearance calls too: a ends as Appeared and c as Disappeared,
    // though nobody tapped a tab.
    EXPECT_EQ(a->appearanceState(), ViewController::AppearanceState::Appeared);
    EXPECT_EQ(c->appearanceState(), ViewController::AppearanceState::Disappeared);
}

TEST(TabBarController, BarHeightFollowsTheBottomInset)
{
    KitScope scope;
    auto tabs = std::make_shared<TabBarController>();
    tabs->setTabBar(new TallTabBar);
    tabs->setViewControllers({std::make_shared<ViewController>()});
    tabs->setSelectedIndex(0);
    scope.show(tabs);
    EXPECT_EQ(tabs->tabBar()->height(), 70);
    // QMargins takes left, top, right, bottom, so this is 47 at the top and 34 at the bottom. The
    // bar must change from 70 to 80 without a new call to show.
    scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
    EXPECT_EQ(tabs->tabBar()->height(), 80);
    // The screen keeps the top inset of 47 but gets 0 at the bottom, since its content ends above
    // the bar and would otherwise be inset twice.
    EXPECT_EQ(tabs->selectedViewController()->safeAreaInsets(), QMargins(0, 47, 0, 0)) << "the bar takes the bottom inset";

    auto plain = std::make_shared<TabBarController>();
    plain->view()->resize(390, 844);
    // A bar that was not replaced takes its height from BarMetrics, so the expected value is asked
    // of it and not written out.
    EXPECT_EQ(plain->tabBar()->preferredHeight(34), BarMetrics::tabBarHeight(34));
}
