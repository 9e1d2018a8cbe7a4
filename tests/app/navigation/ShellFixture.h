#pragma once

#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "app/navigation/HomeNavigationController.h"
#include "app/navigation/NavigationScreens.h"
#include "app/scene/DeeplinksManager.h"
#include "app/splash/SplashScreens.h"
#include "app/splash/SplashViewController.h"
#include "features/roads/onboarding/OnboardingScreens.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <optional>

namespace ornivel::test {

// The app shell in a phone-sized window with the manual clock and animations off: remote
// configuration from a stand-in, stores in a temporary folder, and a home state of its own that
// the splash and home screens made from the storyboards work on.
class ShellFixture : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        scope.emplace();
        container = Resolver::makeContainer();
        home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
        registerOnboardingScreens();
        registerNavigationScreens();
        registerSplashScreens();
        auto model = home;
        Storyboard::registerFactory(QStringLiteral("Home"), QStringLiteral("HomeNavigationController"),
                                    [model] { return std::make_shared<HomeNavigationController>(model); });
        Storyboard::registerFactory(QStringLiteral("Splash"), QStringLiteral("SplashViewController"),
                                    [model] { return std::make_shared<SplashViewController>(model); });
        DeeplinksManager::shared().pendingDeeplinkToHandle.reset();
    }

    void TearDown() override
    {
        DeeplinksManager::shared().pendingDeeplinkToHandle.reset();
        // Screens released by a dismissal's queued clean-up must go before the application does.
        runPending();
        scope.reset();
        runPending();
        home.reset();
        container.reset();
        ConfigFixture::TearDown();
    }

    Window& window() { return scope->window(); }
    // A new window and clock, for the next case of a table.
    void resetWindow()
    {
        scope.reset();
        scope.emplace();
    }
    void advance(double seconds) { scope->advance(seconds); }

    // Fetches the stand-in's configuration into the home state and waits for its activation.
    void loadRemoteConfig(const char* document)
    {
        server.setRemoteConfig(document);
        home->fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return home->remoteSuccess.value() == true; }));
    }

    // Class names of the controllers presented in the window, bottom to top.
    QStringList presented()
    {
        QStringList names;
        for (ViewController* controller : KitDriver::presentationChain(&window()))
            names << QString::fromLatin1(controller->metaObject()->className()).remove(QStringLiteral("ornivel::"));
        return names;
    }

    std::optional<KitScope> scope;
    std::unique_ptr<Container> container;
    std::shared_ptr<HomeViewModel> home;
};

} // namespace ornivel::test
