#pragma once

// The fill road as the program runs it: its own screen registrations and container, one stand-in
// for the whole process (the container keeps the addresses it was built with), a sample picture
// on the stand-in's asset host, and the home opened by identifier as the tools screen opens it.
#include "features/roads/inpainting/fill/FillScreens.h"
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/home/GenerativeFillHomeViewController.h"
#include "features/roads/inpainting/home/HomeScreens.h"
#include "features/blocks/prompt/PromptScreens.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/single_result/SingleResultScreens.h"
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/net/Reachability.h"
#include "platform/settings/Settings.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitScope.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"
#include "ui/samples/AssetsDataSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ornivel::test {

// Default source of openHome. Original, thumbnail and video all name the one PNG that
// SetUpTestSuite writes into the served folder, so whichever of them the home asks for is there.
class OneSample : public AssetsDataSource {
public:
    QList<AssetType> assets() const override
    {
        SampleAsset sample;
        sample.assetId = 7;
        sample.assetOriginal = QStringLiteral("samples/room.png");
        sample.assetThumb = QStringLiteral("samples/room.png");
        sample.assetVideo = QStringLiteral("samples/room.png");
        return sections({sample});
    }
};

// Three samples: the video card and a grid of two.
class ThreeSamples : public AssetsDataSource {
public:
    QList<AssetType> assets() const override
    {
        QList<SampleAsset> samples;
        // The ids differ but the file is the same, so these samples can be told apart by id or
        // place, not by their picture.
        for (int id : {7, 8, 9}) {
            SampleAsset sample;
            sample.assetId = id;
            sample.assetOriginal = sample.assetThumb = sample.assetVideo = QStringLiteral("samples/room.png");
            samples << sample;
        }
        return sections(samples);
    }
};

class FillRoadFixture : public ::testing::Test {
public:
    static inline const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");
    // Size of the served sample and also the default for openFill; the eraser strokes in the fill
    // screen tests are laid out to cover it.
    static inline const QSize kSampleSize{640, 480};

    // The sample file is written and the server started before the settings are changed, because
    // the base URLs are read from the running server. The settings are changed in a local copy and
    // put back in one go with setShared.
    static void SetUpTestSuite()
    {
        qputenv("ORNIVEL_PHOTO_LIBRARY_ACCESS", "authorized");
        // Held at true for the whole suite, so the outcome does not depend on the machine's own
        // network; TearDownTestSuite passes nullopt to lift it.
        Reachability::setTestOverride(true);
        assets = new TempDir;
        QDir().mkpath(assets->path(QStringLiteral("samples")));
        QImage room(kSampleSize, QImage::Format_RGB32);
        QPainter painter(&room);
        painter.fillRect(room.rect(), QColor(200, 190, 170));
        painter.fillRect(QRect(100, 260, 440, 180), QColor(120, 80, 50));
        // Painting ends here so that no painter is still open on the image when it is saved.
        painter.end();
        room.save(assets->path(QStringLiteral("samples/room.png")));
        server = new standin::StandinServer;
        server->start();
        server->setAssetsDir(assets->path());
        Settings settings = Settings::shared();
        settings.generationApiBaseURL = server->generationBaseUrl();
        settings.feedbackBaseURL = server->feedbackBaseUrl();
        settings.generationApiToken = QStringLiteral("standin-token");
        settings.assetHost = server->assetsBaseUrl();
        Settings::setShared(settings);
        registerGenerativeFillHomeScreens();
        registerFillScreens();
        registerSingleResultScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerPromptScreens();
        registerAdvanceSettingsScreens();
    }
    // The server goes first, since the folder it serves files from is removed with assets.
    static void TearDownTestSuite()
    {
        delete server;
        delete assets;
        Reachability::setTestOverride(std::nullopt);
    }

protected:
    void SetUp() override
    {
        // The server outlives each test, and the tests count records from zero.
        server->clearRecords();
        server->clearReplies();
    }
    void TearDown() override
    {
        // A generation sends one request per picture: those a test did not wait for land before
        // the next test counts what it sent.
        runUntil([] { return HttpSession::shared()->runningCount() == 0; }, 20'000);
    }

    // The home as the tools screen opens it for generative fill: its picture goes to the fill screen.
    std::shared_ptr<GenerativeFillHomeViewController> openHome(KitScope& scope,
                                                               std::shared_ptr<AssetsDataSource> samples = std::make_shared<OneSample>())
    {
        // A plain root lies below the home, so there is a screen to go back to.
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
        auto home = Storyboard(GenerativeFillHomeViewController::kStoryboard)
                        .instantiate<GenerativeFillHomeViewController>(GenerativeFillHomeViewController::kIdentifier);
        if (!home) return nullptr;
        SampleAssetsHomeSetup setup;
        setup.type = SampleAssetsHomeSetup::Mode::inpaint;
        setup.headerTitle = QStringLiteral("Generative Fill");
        setup.headerText = QStringLiteral("Generative Fill");
        setup.descriptionText = QStringLiteral("To get started, upload your image or select a sample asset");
        setup.assetDataSource = std::move(samples);
        // Read through setup, because samples was moved from on the line above and is now empty.
        setup.assets = setup.assetDataSource->assets();
        // The callback ends up with the home, which the navigation stack holds; a shared pointer
        // here would close that ring and keep all of them alive.
        std::weak_ptr<NavigationController> weakNavigation = navigation;
        setup.onImageSelection = [weakNavigation](const Image& image) {
            auto nav = weakNavigation.lock();
            auto fill = Storyboard(GenerativeFillViewController::kStoryboard)
                            .instantiate<GenerativeFillViewController>(GenerativeFillViewController::kIdentifier);
            if (!nav || !fill) return;
            // Set before the push, so the screen has its picture by the time it appears.
            fill->setToolInputImage(image);
            nav->pushViewController(fill, true);
        };
        home->configureSampleAssetsHome(setup);
        navigation->pushViewController(home, false);
        // Lets queued events run, so the caller gets a home that is already on screen.
        QCoreApplication::processEvents();
        return home;
    }

    // The fill screen with a picture of its own, pushed as the home would.
    GenerativeFillViewController* openFill(KitScope& scope, const QSize& size = kSampleSize)
    {
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
        auto fill = Storyboard(GenerativeFillViewController::kStoryboard)
                        .instantiate<GenerativeFillViewController>(GenerativeFillViewController::kIdentifier);
        if (!fill) return nullptr;
        QImage picture(size, QImage::Format_RGB32);
        // One flat colour, so a single pixel is enough to tell this picture from a generated one.
        // The test for keep with animations compares against the same 90, 120, 160, so change both
        // together.
        picture.fill(QColor(90, 120, 160));
        fill->inputImage = Image(picture);
        navigation->pushViewController(fill, false);
        QCoreApplication::processEvents();
        // The stack owns the screen, so this raw pointer is good only while navigation still holds
        // it. Null means the storyboard gave no controller, which the tests assert on first.
        return fill.get();
    }

    static inline standin::StandinServer* server = nullptr;
    static inline TempDir* assets = nullptr;
    // Replaced by each call of openHome or openFill; tests read the top screen from it to see
    // where the flow has gone.
    std::shared_ptr<NavigationController> navigation;
};

} // namespace ornivel::test
