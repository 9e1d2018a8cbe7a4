// The app's shell as a returning user meets it: every entry of the side menu, the theme kept
// over a later start, the links of the menu and the top bar, and the what's-new link given on
// the command line of a start and handed over by a later one.
#include "app/scene/SceneSession.h"
#include "app/scene/SingleInstance.h"
#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "app/theme/AppThemeViewController.h"
#include "data/config/StandardDefaults.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "features/roads/onboarding/TutorialsViewController.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "features/roads/onboarding/help/HelpBlockViewController.h"
#include "features/roads/onboarding/help/ImageSettingsViewController.h"
#include "features/roads/onboarding/help/LegalBlockViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/settings/Settings.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <utility>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class ShellRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    bool onHome() { return dynamic_cast<TextToImageBaseViewController*>(topMost()); }

    OrnivelSideMenuViewController* openSideMenu()
    {
        if (!KitDriver::tap(&window(), QStringLiteral("sideMenuButton"))) return nullptr;
        OrnivelSideMenuViewController* menu = nullptr;
        waitFor([&] { return (menu = menuOnScreen()) != nullptr; });
        return menu;
    }

    OrnivelSideMenuViewController* menuOnScreen()
    {
        auto* container = dynamic_cast<SideMenu*>(topMost());
        auto* menu = container ? dynamic_cast<OrnivelSideMenuViewController*>(container->contentController()) : nullptr;
        return menu && menu->view()->isVisible() ? menu : nullptr;
    }

    // Closes the sheet on top with a swipe down, back to the home.
    void swipeSheetAway()
    {
        ASSERT_TRUE(KitDriver::dragGrabber(&window(), 800)) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();
    }
};

TEST_F(ShellRoad, EverySideMenuEntryOpensItsScreenAndTheLinksGoToTheirSettings)
{
    struct Entry {
        const char* row;
        std::function<bool(ViewController*)> opened;
        const char* screenshotName;
    };
    const Entry entries[] = {
        {"whatsNewView", [](ViewController* c) { return dynamic_cast<WhatsNewViewController*>(c) != nullptr; }, "whats_new_sheet"},
        {"imageSettingsView", [](ViewController* c) { return dynamic_cast<ImageSettingsViewController*>(c) != nullptr; }, "image_settings"},
        {"appThemeView", [](ViewController* c) { return dynamic_cast<AppThemeViewController*>(c) != nullptr; }, "app_theme"},
        {"legalView", [](ViewController* c) { return dynamic_cast<LegalBlockViewController*>(c) != nullptr; }, "legal"},
        {"helpView", [](ViewController* c) { return dynamic_cast<HelpBlockViewController*>(c) != nullptr; }, "help"},
    };
    bool shot = false;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.row);
        OrnivelSideMenuViewController* menu = openSideMenu();
        ASSERT_TRUE(menu) << screens().toStdString();
        if (!std::exchange(shot, true)) screenshot("side_menu");
        ASSERT_TRUE(KitDriver::tap(menu->view(), QString::fromLatin1(entry.row))) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(waitFor([&] { return entry.opened(topMost()); })) << screens().toStdString();
        screenshot(QString::fromLatin1(entry.screenshotName));
        ASSERT_NO_FATAL_FAILURE(swipeSheetAway());
    }

    // The web app's row and the social buttons open the addresses of the settings.
    const Settings settings = Settings::shared();
    OrnivelSideMenuViewController* menu = openSideMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(KitDriver::tap(menu->view(), QStringLiteral("imageWebAppView"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(menu->view(), QStringLiteral("pinterestButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return links->opened.size() == 2; })) << links->opened.size();
    EXPECT_EQ(links->opened, (QList<QUrl>{QUrl(settings.webAppLink), QUrl(settings.pinterestLink)}));
    EXPECT_EQ(analytics("SM_App_Weblink").size(), 1);

    // A tap on the dimmed home closes the menu; the top bar's info button opens the tutorials.
    auto* container = dynamic_cast<SideMenu*>(topMost());
    ASSERT_TRUE(container);
    ASSERT_TRUE(KitDriver::tapAt(container->backgroundDimView(), QPointF(container->backgroundDimView()->width() - 10, 400)))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return onHome(); })) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("tutorialInfoButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitForScreen<TutorialsViewController>()) << screens().toStdString();
    screenshot("tutorials");
}

TEST_F(ShellRoad, TheChosenThemeHoldsOverALaterStartAndTheWhatsNewLinkOpensItsSheet)
{
    OrnivelSideMenuViewController* menu = openSideMenu();
    ASSERT_TRUE(menu) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(menu->view(), QStringLiteral("appThemeView"))) << KitDriver::failureReason().toStdString();
    auto* themes = waitForScreen<AppThemeViewController>();
    ASSERT_TRUE(themes) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(themes->view(), QStringLiteral("darkThemeView"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return window().overrideUserInterfaceStyle() == UserInterfaceStyle::Dark; }));
    EXPECT_EQ(StandardDefaults::shared().appTheme(), AppTheme::dark);

    // A later start with the link on its command line: straight to the home, dark, and the
    // sheet of what is new comes over it.
    ASSERT_NO_FATAL_FAILURE(startApp({QUrl(QStringLiteral("ornivel://whats-new"))}));
    auto* sheet = waitForScreen<WhatsNewViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    EXPECT_EQ(window().overrideUserInterfaceStyle(), UserInterfaceStyle::Dark);
    for (const QString& name : KitDriver::controllerStack(&window()))
        EXPECT_FALSE(name.contains("Onboarding")) << "no onboarding on a later start: " << screens().toStdString();
    screenshot("whats_new_link");
    ASSERT_NO_FATAL_FAILURE(swipeSheetAway());

    // Another start while this one runs hands its link over and ends; the running app shows it.
    ASSERT_TRUE(SingleInstance(serverName).handOff({QUrl(QStringLiteral("ornivel://whats-new"))}));
    ASSERT_TRUE(waitForScreen<WhatsNewViewController>()) << screens().toStdString();
}

} // namespace
