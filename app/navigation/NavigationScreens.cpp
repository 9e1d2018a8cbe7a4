#include "app/navigation/NavigationScreens.h"

#include "app/navigation/HomeNavigationController.h"
#include "app/navigation/HomeTabController.h"
#include "features/onboarding/tools/ToolsScreens.h"
#include "platform/kit/Storyboard.h"

namespace ornivel {

namespace {

const QString kHome = QStringLiteral("Home");
const QString kTextToImageHome = QStringLiteral("TextToImageBaseViewController");
const QString kTools = QStringLiteral("ToolsViewController");

std::shared_ptr<ViewController> makeTab(const QString& identifier)
{
    if (Storyboard::contains(kHome, identifier)) return Storyboard(kHome).instantiate(identifier);
    // The two kept tabs stand even before their screens exist; the dropped ones need not.
    if (identifier != kTextToImageHome && identifier != kTools) return nullptr;
    auto placeholder = std::make_shared<ViewController>();
    placeholder->setObjectName(identifier);
    return placeholder;
}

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
            if (auto screen = makeTab(identifier)) screens << screen;
        tabs->setViewControllers(screens);
        return tabs;
    });
}

} // namespace ornivel
