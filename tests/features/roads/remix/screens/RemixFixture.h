#pragma once

// The remix screens as the program has them: its own container and screen registrations, its
// transport pointed at one stand-in for the whole process, with one database and one
// remote-configuration client (the container keeps what it was built with, so those of each
// test's own would leave every later test with the first one's closed port and deleted files),
// remote configuration fetched from the stand-in's document, and the photo library in the test's
// Pictures folder.
#include "features/roads/crop_outpaint/crop/CropScreens.h"
#include "features/blocks/enhance/facefix/FaceFixScreens.h"
#include "features/roads/remix/IRResultViewModel.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/remix/result/IRResultViewController.h"
#include "features/roads/remix/result/RemixScreens.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/controllers/NavigationController.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/ImageDataset.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/ImageLoader.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/settings/Settings.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/platform/photos/PictureFiles.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace ornivel::test {

inline const QString kRemixEndpoint = QStringLiteral("/v1/ornivel/ios/edits/remix");

class RemixFixture : public ConfigFixture {
protected:
    static void SetUpTestSuite()
    {
        service = new standin::StandinServer;
        service->start();
        service->setAssetsDir(QStringLiteral(ORNIVEL_STANDIN_ASSETS));
        database = new TempDir;
        remoteConfig = std::make_shared<RemoteConfig>(database->path(QStringLiteral("data/remote-config.json")));
    }
    static void TearDownTestSuite()
    {
        delete service;
        service = nullptr;
        remoteConfig.reset();
        delete database;
        database = nullptr;
    }

    void SetUp() override
    {
        qputenv("ORNIVEL_PHOTO_LIBRARY_ACCESS", "authorized");
        ConfigFixture::SetUp();
        // The program's storage opens its database once, where it first is, and its remote
        // configuration keeps the client it first met: one of each for the process.
        DatabaseConfiguration::install(database->path(QStringLiteral("Documents/default.db")));
        RemoteConfig::setShared(remoteConfig);
        ASSERT_TRUE(service && service->isRunning());
        service->clearRecords();
        service->clearReplies();
        Settings settings = Settings::shared();
        settings.generationApiBaseURL = service->generationBaseUrl();
        settings.feedbackBaseURL = service->feedbackBaseUrl();
        settings.generationApiToken = QStringLiteral("standin-token");
        settings.assetHost = service->assetsBaseUrl();
        Settings::setShared(settings);
        registerResultCollectionsScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerPhotoLabScreens();
        registerCropScreens();
        registerFaceFixScreens();
        registerRemixScreens();
        QFile document(QStringLiteral(ORNIVEL_STANDIN_REMOTE_CONFIG));
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        server.setRemoteConfig(document.readAll());
        HomeViewModel& home = HomeViewModel::shared();
        RemoteConfigReaders::install(home.remoteConfigUseCases.jobReaders()); // as the program does at launch
        home.IRAdvanceUsage = false;
        home.fetchRemoteConfig();
        ASSERT_TRUE(runUntil([&] { return home.remoteSuccess.value() == true; }, 30'000));
    }

    void TearDown() override
    {
        // What a test left on its way (a reply it gave up on) lands before the next test counts.
        runUntil([] { return HttpSession::shared()->runningCount() == 0; }, 20'000);
        ConfigFixture::TearDown();
    }

    // The remix home at the root of a navigation stack, as the tools screen pushes it.
    ImageRemixBaseViewController& showHome()
    {
        auto start = Storyboard(QStringLiteral("Home")).instantiate<ImageRemixBaseViewController>(QStringLiteral("ImageRemixBaseViewController"));
        EXPECT_TRUE(start) << "the remix home stands under its identifier";
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        scope.show(navigation);
        navigation->pushViewController(start, false);
        QCoreApplication::processEvents();
        return *start;
    }

    // The form with a picture and a prompt, as the user leaves it before Generate.
    static void fill(IRSingleViewController& form, const QString& prompt, const Image& picture)
    {
        form.photoLabDidFinish(ImageDataset{picture, picture, std::nullopt});
        ASSERT_TRUE(KitDriver::typeText(form.view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(runUntil([&] { return form.imageImportView()->image().has_value(); }));
    }

    // Generate on the form; the result screen it pushes, once it shows count pictures.
    IRResultViewController* generate(IRSingleViewController& form, qsizetype count = 1)
    {
        const qsizetype depth = navigation->viewControllers().size();
        if (!KitDriver::tap(form.generateButtonView())) return nullptr;
        if (!runUntil([&] { return navigation->viewControllers().size() == depth + 1; })) return nullptr;
        auto* result = dynamic_cast<IRResultViewController*>(navigation->topViewController());
        if (!result || !waitForPictures(*result, count)) return nullptr;
        return result;
    }

    bool waitForPictures(IRResultViewController& result, qsizetype count)
    {
        return runUntil(
            [&] {
                return result.collectionsComponent().allCollectionImages().size() == count && result.viewModel
                       && !result.viewModel->showProcessing.value() && !result.progressVC->presentingViewController();
            },
            30'000);
    }

    QList<standin::Record> remixRequests() const
    {
        QList<standin::Record> found;
        for (const auto& record : service->records())
            if (record.path == kRemixEndpoint) found << record;
        return found;
    }

    // A light and a dark picture of the window as it stands.
    void shoot(const QString& name, const QString& heading = {})
    {
        runUntil([] { return ImageLoader::shared().pendingCount() == 0; }, 10'000); // catalogue pictures in place
        EXPECT_TRUE(Screenshots::keepInLightAndDark(scope.window(), name, heading));
    }

    static Image photo() { return Image(PictureFiles::marked({400, 300})); }

    // The generation, feedback and asset services; remote configuration stays with each test's own.
    static inline standin::StandinServer* service = nullptr;
    static inline TempDir* database = nullptr;
    static inline std::shared_ptr<RemoteConfig> remoteConfig;
    SdkTestScope sdk;
    KitScope scope;
    std::shared_ptr<NavigationController> navigation;
};

} // namespace ornivel::test
