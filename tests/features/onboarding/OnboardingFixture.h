#pragma once

#include "features/onboarding/OnboardingScreens.h"
#include "platform/kit/UserInterfaceStyle.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <optional>

namespace ornivel::test {

// A window with an empty root screen and the onboarding screens registered.
class OnboardingFixture : public ConfigFixture {
protected:
    void SetUp() override
    {
        // The players of these tests run without their playback module, before the first one is
        // made: a test says when a video ends and reads what the screen asked of its player.
        qputenv("ORNIVEL_MODULE_DIR", "/nonexistent/ornivel-test-modules");
        ConfigFixture::SetUp();
        scope.emplace();
        root = std::make_shared<ViewController>();
        scope->show(root);
        registerOnboardingScreens();
    }
    void TearDown() override
    {
        // Screens released by a dismissal's queued clean-up must go before the application does.
        spin(10);
        scope.reset();
        spin(10);
        ConfigFixture::TearDown();
    }

    // The window in light and in dark, as <name>-light.png and <name>-dark.png.
    void screenshot(const QString& name)
    {
        for (auto [style, suffix] : {std::pair{UserInterfaceStyle::Light, "light"}, std::pair{UserInterfaceStyle::Dark, "dark"}}) {
            scope->window().setOverrideUserInterfaceStyle(style);
            spin(5);
            EXPECT_FALSE(KitDriver::saveScreenshot(KitDriver::screenshot(&scope->window()), name + "-" + suffix).isEmpty());
        }
        scope->window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    }

    std::optional<KitScope> scope;
    std::shared_ptr<ViewController> root;
};

} // namespace ornivel::test
