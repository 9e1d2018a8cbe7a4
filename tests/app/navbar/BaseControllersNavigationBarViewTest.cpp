// The top bar: the side menu it opens, the screens it presents for the menu, its pushes and links.
#include "app/navbar/BaseControllersNavigationBarView.h"
#include "app/navbar/NavigationBarViews.h"
#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "tests/app/sidemenu/ShellTestScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A tab screen that embeds the bar at its top, as the home and tools screens do.
class TabScreen : public ViewController {
public:
    // Null until loadView has run; afterwards the root widget owns the bar.
    BaseControllersNavigationBarView* bar = nullptr;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        bar = new BaseControllersNavigationBarView(root);
        bar->setObjectName(QStringLiteral("navigationBarView"));
        bar->headingLabel()->setText(QStringLiteral("Ornivel"));
        auto* column = new QVBoxLayout(root);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar);
        column->addStretch();
        setView(root);
    }
};

// Shows the tab screen either inside a navigation controller or by itself. Animations are off
// unless asked for, so most tests see the result of a tap at once.
struct Fixture {
    explicit Fixture(bool inNavigation = true, bool animations = false) : shell(animations)
    {
        // Must come before the screen is shown: without its nib the bar has no heading label, and
        // loadView uses that label.
        registerNavigationBarViews();
        if (inNavigation) {
            navigation = std::make_shared<NavigationController>(screen);
            navigation->setNavigationBarHidden(true);
            shell.kit.show(navigation);
        } else {
            shell.kit.show(screen);
        }
    }

    BaseControllersNavigationBarView* bar() { return screen->bar; }
    // The controller presented last, or null when none is. Pushed screens do not count here;
    // stack() lists those.
    ViewController* top() const
    {
        const auto presented = shell.window().presentedViewControllers();
        return presented.isEmpty() ? nullptr : presented.last();
    }
    QString topClass() const { return top() ? QString::fromLatin1(top()->metaObject()->className()) : QString(); }
    // Needs a fixture with a navigation controller, as navigation is null without one.
    QStringList stack() const
    {
        QStringList names;
        // TabScreen has no Q_OBJECT, so its meta object would give the name of a base class; it is
        // recognised by its pointer instead.
        for (const auto& controller : navigation->viewControllers())
            names << (controller == screen ? QStringLiteral("TabScreen") : QString::fromLatin1(controller->metaObject()->className()));
        return names;
    }

    // Declared first, so the scope is there before the screen is made and outlives the screen and
    // the navigation controller.
    ShellTestScope shell;
    std::shared_ptr<TabScreen> screen = std::make_shared<TabScreen>();
    std::shared_ptr<NavigationController> navigation;
};

} // namespace

TEST(BaseControllersNavigationBarView, SideMenuButtonOpensTheMenuWithTheBarAsItsDelegate)
{
    Fixture f;
    ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("sideMenuButton")));
    auto* menu = qobject_cast<SideMenu*>(f.top());
    ASSERT_NE(menu, nullptr);
    auto* screen = qobject_cast<OrnivelSideMenuViewController*>(menu->contentController());
    ASSERT_NE(screen, nullptr);
    // The cast gives the address of the bar's delegate base, which can differ from that of the bar
    // itself.
    EXPECT_EQ(screen->delegate(), static_cast<SideMenuDelegate*>(f.bar()));

    // Each opening makes a new menu.
    menu->close();
    ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("sideMenuButton")));
    EXPECT_NE(f.top(), nullptr);
    EXPECT_NE(f.top(), menu);

    // A bar that no screen holds has nothing to present from.
    BaseControllersNavigationBarView loose;
    // Called directly, without a tap; the line on the console is how the test sees that the call
    // ended without a menu.
    loose.didTapSideMenuButton();
    EXPECT_TRUE(f.shell.sdk.console.contains(QStringLiteral("From Func didTapSideMenuButton(_:): parent not available")));
}

TEST(BaseControllersNavigationBarView, AChoiceInTheMenuPresentsItsSheetOnceTheMenuHasGone)
{
    struct Case {
        const char* row;
        const char* sheetClass;
        QString detent;
    } cases[] = {
        {"appThemeView", "ornivel::AppThemeViewController", SheetDetent::kMedium},
        {"helpView", "ornivel::HelpBlockViewController", SheetDetent::kMedium},
        {"legalView", "ornivel::LegalBlockViewController", SheetDetent::kMedium},
        {"imageSettingsView", "ornivel::ImageSettingsViewController", SheetDetent::kLarge},
        {"whatsNewView", "ornivel::WhatsNewViewController", SheetDetent::kLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Animations are on here, because the order of leaving and appearing is what is tested.
        // The test moves the time itself: 0.5 s to open the menu, 0.2 s after the tap the menu is
        // still on top, and 1.0 s later only the sheet is left.
        Fixture f(true, /*animations=*/true);
        ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("sideMenuButton")));
        f.shell.kit.advance(0.5);
        auto* menu = qobject_cast<SideMenu*>(f.top());
        ASSERT_TRUE(KitDriver::tap(menu->contentController()->view(), QString::fromLatin1(c.row)));
        f.shell.kit.advance(0.2);
        EXPECT_EQ(f.top(), menu) << "the menu leaves first";
        f.shell.kit.advance(1.0);
        // A count of 2 would mean that the sheet had been put over a menu still open.
        ASSERT_EQ(f.shell.window().presentedViewControllers().size(), 1) << "the menu gave way to the sheet";
        EXPECT_EQ(f.topClass(), QString::fromLatin1(c.sheetClass));
        SheetPresentationController* sheet = f.top()->sheetPresentationController();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->detents().size(), 1);
        EXPECT_EQ(sheet->detents().first().identifier(), c.detent);
        EXPECT_TRUE(sheet->prefersGrabberVisible());
        // The sheet is presented by the navigation controller, not by the tab screen that holds
        // the bar.
        EXPECT_EQ(f.top()->presentingViewController(), f.navigation.get());
    }
}

TEST(BaseControllersNavigationBarView, SeeAllFeaturesPushesTheListWhileClosingTheSheetChangesNothing)
{
    for (bool seeAll : {true, false}) {
        Fixture f;
        // Calls the bar as the menu's delegate, which leaves the menu and its animation out of
        // this test.
        f.bar()->didSelectWhatsNew();
        auto* sheet = qobject_cast<WhatsNewViewController*>(f.top());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->delegate(), static_cast<WhatsNewBottomSheetDelegate*>(f.bar()));
        if (seeAll)
            sheet->didTapSeeAllFeatures();
        else
            sheet->dismiss(false);
        // The sheet is gone either way; only the navigation stack tells the two apart.
        EXPECT_EQ(f.top(), nullptr);
        const QStringList expected = seeAll ? QStringList{"TabScreen", "ornivel::AllWhatsNewViewController"} : QStringList{"TabScreen"};
        EXPECT_EQ(f.stack(), expected) << seeAll;
    }
}

TEST(BaseControllersNavigationBarView, TutorialsArePushedOnlyWhenTheHostHasANavigationStack)
{
    Fixture f;
    ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("tutorialInfoButton")));
    EXPECT_EQ(f.stack(), (QStringList{"TabScreen", "ornivel::TutorialsViewController"}));

    // Without a navigation controller the button can still be tapped, but nothing is pushed or
    // presented and the tab screen stays the only visible one.
    Fixture bare(/*inNavigation=*/false);
    ASSERT_TRUE(KitDriver::tap(bare.bar(), QStringLiteral("tutorialInfoButton")));
    EXPECT_EQ(bare.top(), nullptr);
    EXPECT_EQ(KitDriver::visibleControllers(&bare.shell.window()), QList<ViewController*>{bare.screen.get()});
}

TEST(BaseControllersNavigationBarView, CommunityButtonsLogAsTheyShouldAndOpenTheirLinks)
{
    Fixture f;
    // The second round shows what repeats: four taps open four links, pair + pair, but leave only
    // four events in the list.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("instagramButton")));
        ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("discordButton")));
    }
    EXPECT_EQ(f.shell.events(), (QStringList{"HS_Instagram", "HS_INSTAGRAM|", "HS_Discord", "HS_INSTAGRAM|"}));
    const QList<QUrl> pair{QUrl(ShellTestScope::kInstagram), QUrl(ShellTestScope::kDiscord)};
    EXPECT_EQ(f.shell.openers.links->opened, pair + pair);

    // A link that is not a web address is not opened; the second event is still logged.
    Settings unsafe = Settings::shared();
    unsafe.instagramLink = QStringLiteral("file:///home");
    Settings::setShared(unsafe);
    ASSERT_TRUE(KitDriver::tap(f.bar(), QStringLiteral("instagramButton")));
    // Still the 4 links of the two rounds above, so the file address added none.
    EXPECT_EQ(f.shell.openers.links->opened.size(), 4);
    EXPECT_EQ(f.shell.events().last(), QStringLiteral("HS_INSTAGRAM|"));
}

TEST(BaseControllersNavigationBarView, WithoutItsNibTheBarStaysEmpty)
{
    // The plain scope is used because Fixture would register the nib this test takes away.
    ShellTestScope shell;
    // The registry of nibs outlives this test, so the last line registers them again. The checks
    // between are EXPECTs, which do not return early and skip that line.
    Nib::unregisterFactory(QStringLiteral("BaseControllersNavigationBarView"));
    BaseControllersNavigationBarView bar;
    EXPECT_EQ(bar.contentContainerView(), nullptr);
    EXPECT_EQ(bar.headingLabel(), nullptr);
    registerNavigationBarViews();
}

TEST(BaseControllersNavigationBarView, Screenshot)
{
    // No menu or sheet is opened, so the picture is of the bar at the top of an otherwise empty
    // tab screen.
    Fixture f;
    EXPECT_TRUE(Screenshots::keepInLightAndDark(f.shell.window(), "navigation_bar_view", "Ornivel"));
}
