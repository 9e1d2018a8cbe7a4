#pragma once

#include "features/roads/onboarding/OnboardingScreens.h"
#include "platform/media/ImageLoader.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"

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
        // Pictures still on their way are let arrive: the program's loader outlives the test.
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().pendingCount() == 0; }));
        // Screens released by a dismissal's queued clean-up must go before the application does.
        runPending();
        scope.reset();
        runPending();
        ConfigFixture::TearDown();
    }

    // The window in light and in dark, as <name>-light.png and <name>-dark.png.
    void screenshot(const QString& name, const QString& heading = {})
    {
        EXPECT_TRUE(Screenshots::keepInLightAndDark(scope->window(), name + QStringLiteral("-%1"), heading));
    }

    // Activates the document for the shared home state's readers, with the stand-in as the asset
    // host (its pictures under tools/standin/assets).
    void activate(const QByteArray& json)
    {
        Settings settings = Settings::shared();
        settings.assetHost = server.assetsBaseUrl();
        Settings::setShared(settings);
        server.setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
        server.setRemoteConfig(json);
        std::optional<bool> success;
        bool reported = false;
        HomeViewModel::shared().remoteConfigUseCases.fetchRemoteConfig->execute([](bool) {}, [&](std::optional<bool> ok, auto) {
            success = ok;
            reported = true;
        });
        ASSERT_TRUE(runUntil([&] { return reported; }));
        ASSERT_EQ(success, true);
    }

    std::optional<KitScope> scope;
    std::shared_ptr<ViewController> root;
};

} // namespace ornivel::test
