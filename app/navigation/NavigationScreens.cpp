/*
 * Supplies the storyboard "Home" with factories for the navigation controller and the tab bar
 * controller. The tab bar's factory looks its screens up in "Home" by identifier only when it
 * runs, so the tab screens may be registered after this call, but must be there before the tab bar
 * is instantiated.
 */
#include "app/navigation/NavigationScreens.h"

#include "app/navigation/HomeNavigationController.h"
#include "app/navigation/HomeTabController.h"
#include "features/roads/onboarding/tools/ToolsScreens.h"
#include "platform/kit/controllers/Storyboard.h"

namespace ornivel {

namespace {

const QString kHome = QStringLiteral("Home");
const QString kTextToImageHome = QStringLiteral("TextToImageBaseViewController");
const QString kTools = QStringLiteral("ToolsViewController");

} // namespace

QStringList homeTabIdentifiers()
{
    return {kTextToImageHome, QStringLiteral("ImageRemixBaseViewController"), QStringLiteral("InpaintingBaseViewController"),
            kTools};
}

void registerNavigationScreens()
{
    registerToolsScreens();
    Storyboard::registerFactory(kHome, QStringLiteral("HomeNavigationController"),
                                [] { return std::make_shared<HomeNavigationController>(); });
    Storyboard::registerFactory(kHome, QStringLiteral("HomeTabController"), [] {
        auto tabs = std::make_shared<HomeTabController>();
        TabBarController::Tabs screens;
        for (const QString& identifier : homeTabIdentifiers())
            // A tab whose screen is not registered is left out; the storyboard logs it.
            if (auto screen = Storyboard(kHome).instantiate(identifier)) screens << screen;
        // The order of homeTabIdentifiers carries over to the tabs, and a skipped screen moves the
        // later ones up: without the first, the image-remix home would start at index 0.
        tabs->setViewControllers(screens);
        return tabs;
    });
}

} // namespace ornivel
