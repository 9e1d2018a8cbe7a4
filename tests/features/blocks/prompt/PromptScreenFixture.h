#pragma once

#include "features/blocks/prompt/PromptScreens.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"

#include <optional>

namespace ornivel::test {

// A window with an empty root screen, the prompt tools' screens registered, and remote
// configuration from a stand-in that a test fills and activates.
class PromptScreenFixture : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        scope.emplace();
        root = std::make_shared<ViewController>();
        scope->show(root);
        registerPromptScreens();
    }
    void TearDown() override
    {
        runPending();
        scope.reset();
        runPending();
        ConfigFixture::TearDown();
    }

    // Activates the document for the shared home state's readers.
    void activate(const QByteArray& json)
    {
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

    void screenshot(const QString& name, const QString& heading = {})
    {
        EXPECT_TRUE(Screenshots::keepInLightAndDark(scope->window(), name + QStringLiteral("-%1"), heading));
    }

    std::optional<KitScope> scope;
    std::shared_ptr<ViewController> root;
};

} // namespace ornivel::test
