/*
 * Checks how the home tab controller filters its tabs, gives them icons that follow the light or
 * dark style, and sizes its bar from the window's bottom inset. The Tabs helper hands over four
 * screens, two of which the controller removes, so later tests index just the two that remain.
 * Filtering shows as soon as the view is loaded, while icons and heights are checked with the
 * controller shown in a KitScope window.
 */
#include "app/navigation/CustomHeightTabBar.h"
#include "app/navigation/HomeTabController.h"
#include "features/roads/inpainting/input/InpaintingBaseViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/controllers/TabBarItem.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitScope.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Remix and inpainting use their real classes and the other two are plain controllers, so the
// class is what sets the dropped screens apart. The members keep the pointers, which lets a test
// compare the remaining tabs by identity.
struct Tabs {
    std::shared_ptr<ViewController> textToImage = std::make_shared<ViewController>();
    std::shared_ptr<ViewController> remix = std::make_shared<ImageRemixBaseViewController>();
    std::shared_ptr<ViewController> inpainting = std::make_shared<InpaintingBaseViewController>(); // the real homes
    std::shared_ptr<ViewController> tools = std::make_shared<ViewController>();

    std::shared_ptr<HomeTabController> controller()
    {
        auto tabs = std::make_shared<HomeTabController>();
        tabs->setViewControllers({textToImage, remix, inpainting, tools});
        return tabs;
    }
};

// Turns a null image into an empty QImage, so that icons can be compared by their pixels without
// asking a null image for its bitmap.
QImage bitmapOf(const Image& image)
{
    return image.isNull() ? QImage() : image.bitmap();
}

} // namespace

TEST(HomeTabController, DropsTheRemixAndInpaintingHomesAndKeepsTheOrder)
{
    Tabs tabs;
    auto controller = tabs.controller();
    controller->view();
    EXPECT_EQ(controller->viewControllers(), (TabBarController::Tabs{tabs.textToImage, tabs.tools}));
}

TEST(HomeTabController, ShowsTheIconsOfTheStyleInEffectWithoutTitles)
{
    KitScope scope;
    Tabs tabs;
    auto controller = tabs.controller();
    struct Case {
        UserInterfaceStyle style;
        QString suffix;
    };
    // Light, then dark while it runs, then back.
    const QList<Case> cases{{UserInterfaceStyle::Light, "Light"}, {UserInterfaceStyle::Dark, ""}, {UserInterfaceStyle::Light, "Light"}};
    // Set before the controller is shown, so that its first icons are already made for the light
    // style.
    scope.window().setOverrideUserInterfaceStyle(cases.first().style);
    scope.show(controller);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix.toStdString());
        scope.window().setOverrideUserInterfaceStyle(c.style);
        // The suffix completes the asset name: "homeIdle" becomes "homeIdleLight" in the light
        // style and stays "homeIdle" in the dark one. The order matches the tabs left after
        // filtering.
        const QList<QPair<QString, QString>> names{{"homeIdle", "homeSelect"}, {"toolsIdle", "toolsSelect"}};
        for (int i = 0; i < 2; ++i) {
            TabBarItem* item = controller->viewControllers()[i]->tabBarItem();
            EXPECT_TRUE(item->title().isEmpty());
            EXPECT_EQ(item->renderingMode(), TabBarItem::RenderingMode::Original);
            EXPECT_EQ(item->image().size(), QSizeF(62, 38));
            EXPECT_EQ(bitmapOf(item->image()), bitmapOf(HomeTabController::tabIcon(names[i].first + c.suffix)));
            EXPECT_EQ(bitmapOf(item->selectedImage()), bitmapOf(HomeTabController::tabIcon(names[i].second + c.suffix)));
            // Two missing icons would both be empty and so equal, which this line would catch.
            EXPECT_NE(bitmapOf(item->image()), bitmapOf(item->selectedImage()));
        }
    }
}

TEST(HomeTabController, AMissingAssetGivesNoIcon)
{
    // Shows that a name of this pattern does resolve, so the null icon below comes from the
    // unknown suffix.
    EXPECT_FALSE(ImageAssets::named("homeIdleLight").isNull());
    EXPECT_TRUE(HomeTabController::tabIcon("homeIdleSepia").isNull());
}

TEST(HomeTabController, TheBarIsEightyPointsHighAboveAHomeIndicatorAndSeventyWithout)
{
    struct Case {
        const char* name;
        int bottomInset;
        int height;
        QMargins imageInsets;
    };
    // The top inset of 10 and the bottom inset of -10 cancel out, so the icon is moved and not
    // squeezed.
    const QList<Case> cases{{"home indicator", 34, 80, QMargins(0, 10, 0, -10)}, {"no bottom inset", 0, 70, QMargins()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitScope scope;
        Tabs tabs;
        auto controller = tabs.controller();
        // Until it is shown in a window the bar keeps its initial height, and the inset takes
        // effect only afterwards.
        EXPECT_EQ(controller->customTabBar()->barHeight(), CustomHeightTabBar::kInitialHeight);
        scope.window().setSafeAreaInsets(QMargins(0, 47, 0, c.bottomInset));
        scope.show(controller);
        EXPECT_EQ(controller->customTabBar()->barHeight(), c.height);
        EXPECT_EQ(controller->customTabBar()->bottomPadding(), c.bottomInset);
        EXPECT_EQ(controller->customTabBar()->height(), c.height);
        // QRect::bottom() is one less than the lower edge: a bar 80 high at y = 720 has bottom()
        // 799 and ends at 800.
        EXPECT_EQ(controller->customTabBar()->geometry().bottom() + 1, scope.window().height());
        for (const auto& tab : controller->viewControllers()) EXPECT_EQ(tab->tabBarItem()->imageInsets(), c.imageInsets);
    }
}

TEST(HomeTabController, WithoutAWindowTheBarIsSeventyPointsHigh)
{
    CustomHeightTabBar bar;
    // The inset of 34 passed in makes no difference while the bar has no window.
    EXPECT_EQ(bar.preferredHeight(34), CustomHeightTabBar::kHeightWithoutBottomInset);
    EXPECT_EQ(bar.bottomPadding(), 0);
}

