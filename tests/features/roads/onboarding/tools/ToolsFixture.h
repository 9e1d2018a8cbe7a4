#pragma once

// The home tab bar as the app makes it, over remote configuration from the stand-in, with the
// pictures of the stand-in's asset host, and fake screens standing under the identifiers the
// tools open (those screens belong to other features).
#include "app/navbar/NavigationBarViews.h"
#include "app/navigation/NavigationScreens.h"
#include "features/roads/onboarding/tools/ToolsViewController.h"
#include "features/blocks/tools/ToolsView.h"
#include "tests/features/roads/text_to_image/input/InputFixture.h"
#include "ui/samples/SampleAssetsHomeConfigurable.h"
#include "ui/samples/ToolInputImageReceiver.h"

#include "platform/kit/views/ScrollView.h"
#include "platform/kit/controllers/TabBarController.h"

#include <nlohmann/json.hpp>

namespace ornivel::test {

// A screen of another feature, known by the identifier it was made under.
class FakeToolScreen : public ViewController, public ToolInputImageReceiver {
public:
    explicit FakeToolScreen(QString identifier) : identifier(std::move(identifier)) { setObjectName(this->identifier); }
    void setToolInputImage(const Image& image) override { inputImage = image; }
    QString identifier;
    std::optional<Image> inputImage;
};

// The generative-fill home as far as the tools see it: it takes their setup.
class FakeFillHome : public FakeToolScreen, public SampleAssetsHomeConfigurable {
public:
    FakeFillHome() : FakeToolScreen(QStringLiteral("GenerativeFillHomeViewController")) {}
    void configureSampleAssetsHome(const SampleAssetsHomeSetup& given) override { setup = given; }
    SampleAssetsHomeSetup setup;
};

class ToolsFixture : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        Settings settings = Settings::shared();
        settings.assetHost = server.assetsBaseUrl();
        Settings::setShared(settings);
        server.setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
        registerNavigationBarViews();
        registerNavigationScreens();
        fake(QStringLiteral("Home"), QStringLiteral("ImageRemixBaseViewController"));
        fake(QStringLiteral("BatchUpscale"), QStringLiteral("BatchUpscaleViewController"));
        fake(QStringLiteral("MagicFill"), QStringLiteral("GenerativeFillViewController"));
        fake(QStringLiteral("Outpaint"), QStringLiteral("OutpaintViewController"));
        Storyboard::registerFactory(QStringLiteral("MagicFill"), QStringLiteral("GenerativeFillHomeViewController"),
                                    [] { return std::make_shared<FakeFillHome>(); });
    }

    static void fake(const QString& storyboard, const QString& identifier)
    {
        Storyboard::registerFactory(storyboard, identifier, [identifier] { return std::make_shared<FakeToolScreen>(identifier); });
    }

    static nlohmann::json tool(std::optional<int> id, const char* name, std::optional<bool> home = std::nullopt)
    {
        nlohmann::json entry{{"feature_name", name},
                             {"description", std::string("About ") + name},
                             {"feature_thumb", "tools/fill.png"},
                             {"feature_GIF", "tools/fill.gif"}};
        if (id) entry["feature_id"] = *id;
        if (home) entry["home_screen_enabled"] = *home;
        return entry;
    }

    // The home tab bar in a navigation stack, as the home navigation controller holds it; either the
    // window's root or, as at launch, presented by a first screen.
    void showTabs(bool presentedByFirstScreen = false)
    {
        // The home tab bar offers every "Home" screen it knows as a tab and drops the remix start
        // screen by its class; the stand-in for that screen comes in once the tabs are made.
        const bool remix = Storyboard::contains(QStringLiteral("Home"), QStringLiteral("ImageRemixBaseViewController"));
        Storyboard::unregisterFactory(QStringLiteral("Home"), QStringLiteral("ImageRemixBaseViewController"));
        tabs = Storyboard(QStringLiteral("Home")).instantiate<TabBarController>(QStringLiteral("HomeTabController"));
        if (remix) fake(QStringLiteral("Home"), QStringLiteral("ImageRemixBaseViewController"));
        ASSERT_TRUE(tabs);
        ASSERT_EQ(tabs->viewControllers().size(), 2);
        homeNavigation = std::make_shared<NavigationController>(tabs);
        homeNavigation->setNavigationBarHidden(true);
        if (presentedByFirstScreen) {
            firstScreen = std::make_shared<ViewController>();
            scope.show(firstScreen);
            firstScreen->present(homeNavigation, false);
            scope.advance(1.0);
        } else {
            scope.show(homeNavigation);
        }
        QCoreApplication::processEvents();
    }

    ToolsViewController* toolsTab() const
    {
        const auto screens = tabs->viewControllers();
        return screens.size() > 1 ? qobject_cast<ToolsViewController*>(screens.at(1).get()) : nullptr;
    }

    QString topIdentifier() const
    {
        auto* screen = dynamic_cast<FakeToolScreen*>(homeNavigation->topViewController());
        return screen ? screen->identifier : QString();
    }

    KitScope scope;
    std::shared_ptr<TabBarController> tabs;
    std::shared_ptr<NavigationController> homeNavigation;
    std::shared_ptr<ViewController> firstScreen;
};

} // namespace ornivel::test
