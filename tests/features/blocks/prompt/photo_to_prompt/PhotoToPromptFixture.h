#pragma once

#include "app/di/Resolver.h"
#include "data/api/GeneratePromptUsingImageProtocol.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewController.h"
#include "features/blocks/prompt/photo_to_prompt/GeneratePromptViewModel.h"
#include "features/blocks/prompt/photo_to_prompt/PGProcessingViewController.h"
#include "features/blocks/prompt/photo_to_prompt/PGProgressBar.h"
#include "platform/di/Container.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/TextView.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/support/StandinFixture.h"
#include "ui/home/HomeViewModel.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QPainter>

namespace ornivel::test {

// Answers prompt requests when the test says so.
class ScriptedPromptUseCase : public GeneratePromptUsingImageProtocol {
public:
    // Parks the completion instead of calling it, so the caller waits until answer(). A second
    // request before that replaces the first one's completion, while both pictures stay in images.
    void execute(const Image& image, PromptCompletion completion) override
    {
        images.push_back(image);
        pending = std::move(completion);
    }
    void answer(PromptResult result)
    {
        auto completion = std::move(pending);
        // Cleared before the call, because a moved-from object need not be empty and the
        // completion may itself start a new request, whose own completion must survive.
        pending = {};
        if (completion) completion(std::move(result));
    }
    std::vector<Image> images;
    PromptCompletion pending;
};

// The stand-in plays the generation service, the asset host and remote configuration; the
// container of the test is built over it.
class PhotoToPromptFixture : public StandinFixture {
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        server.setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
        container = Resolver::makeContainer();
    }

    void fetch(const nlohmann::json& changes = nlohmann::json::object())
    {
        nlohmann::json document = nlohmann::json::parse(bundledRemoteConfig().toStdString());
        // A change replaces the whole top-level value and is not merged into a nested one; the
        // other bundled keys stay.
        for (const auto& [key, value] : changes.items()) document[key] = value;
        server.setRemoteConfig(QByteArray::fromStdString(document.dump()));
        HomeViewModel& home = HomeViewModel::shared();
        // An earlier success would end the wait below at once. A failed fetch does not end it, and
        // the wait runs to its time limit.
        home.remoteSuccess = std::nullopt;
        home.fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return home.remoteSuccess.value() == true; }, 20'000));
    }

    static Image picture(QColor colour = QColor(40, 110, 190), QSize size = {320, 240})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // For the default 320 by 240 the corner patch is 107 by 80, a third of each side, rounded.
        QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 3), QColor(240, 200, 60));
        return Image(image);
    }

    static void shoot(KitScope& scope, const QString& name, const QString& heading = {})
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            // Lets events queued by the style change run before the window is captured.
            QCoreApplication::processEvents();
            const QString suffix = style == UserInterfaceStyle::Dark ? QStringLiteral("_dark") : QStringLiteral("_light");
            EXPECT_TRUE(Screenshots::keep(&scope.window(), name + suffix, heading));
        }
        scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    }

    std::unique_ptr<Container> container;
};

} // namespace ornivel::test
