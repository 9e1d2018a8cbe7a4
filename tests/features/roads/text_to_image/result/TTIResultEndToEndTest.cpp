// The main road of the program, in process with its own screen registrations and container: a
// prompt typed on the home tab, Generate, the progress screen, the stand-in's picture on the result
// screen, and the download item saving it into the Pictures folder.
#include "app/navbar/NavigationBarViews.h"
#include "app/navigation/HomeTabController.h"
#include "app/navigation/NavigationScreens.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/SaveScreens.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/input/TextToImageInputScreens.h"
#include "features/roads/text_to_image/result/TTIResultScreens.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/settings/Settings.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/home/HomeViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class TTIResultEndToEndTest : public ConfigFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp so that the value is in place before any code can ask for
        // photo library access. The variable belongs to the process and stays set after this test.
        qputenv("ORNIVEL_PHOTO_LIBRARY_ACCESS", "authorized");
        ConfigFixture::SetUp();
        // A copy of the shared settings: the changes below take effect only through setShared().
        // It comes after the base SetUp because the addresses are asked from the fixture's server.
        Settings settings = Settings::shared();
        settings.generationApiBaseURL = server.generationBaseUrl();
        settings.feedbackBaseURL = server.feedbackBaseUrl();
        settings.generationApiToken = QStringLiteral("standin-token");
        settings.assetHost = server.assetsBaseUrl();
        Settings::setShared(settings);
        // Screens are created by identifier, so all registrations have to be done before the test
        // instantiates the tab controller.
        registerNavigationScreens();
        registerNavigationBarViews();
        registerResultCollectionsScreens();
        registerSaveScreens();
        registerPreviewScreens();
        registerTextToImageInputScreens();
        registerTTIResultScreens();
    }
};

TEST_F(TTIResultEndToEndTest, APromptBecomesAPictureOnTheResultScreenAndIsSavedIntoThePicturesFolder)
{
    SdkTestScope sdk;
    QFile document(QStringLiteral(ORNIVEL_STANDIN_REMOTE_CONFIG));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    server.setRemoteConfig(document.readAll());
    HomeViewModel& home = HomeViewModel::shared();
    home.fetchRemoteConfig();
    ASSERT_TRUE(runUntil([&] { return home.remoteSuccess.value() == true; }, 30'000));

    KitScope scope;
    auto tabs = Storyboard(QStringLiteral("Home")).instantiate<HomeTabController>(QStringLiteral("HomeTabController"));
    ASSERT_TRUE(tabs);
    auto navigation = std::make_shared<NavigationController>(tabs);
    scope.show(navigation);
    QCoreApplication::processEvents();
    // value(0) gives a null pointer for an empty list, so missing tabs or a first tab of another
    // type both end at the assertion below and not in a crash.
    auto* homeTab = dynamic_cast<TextToImageBaseViewController*>(tabs->viewControllers().value(0).get());
    ASSERT_TRUE(homeTab);
    TTISingleViewController* input = homeTab->ttiSingleViewController();
    ASSERT_TRUE(input);

    const QString prompt = QStringLiteral("a paper boat on a stormy sea");
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();

    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 2; }));
    auto* result = dynamic_cast<TTIResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(result) << "the result screen stands under its identifier";
    // The picture arrives after several requests, hence the longer limit than for a plain push.
    ASSERT_TRUE(runUntil([&] { return result->collectionsComponent().allCollectionImages().size() == 1; }, 30'000));
    // The progress screen must be gone before the test goes on, since it is presented over the
    // result and the download item has to be reachable.
    ASSERT_TRUE(runUntil([&] { return !result->progressVC->presentingViewController(); }));
    bool sent = false;
    // The server also records other requests, such as the config fetch, so the loop looks for any
    // one record that has both the generation path and this prompt.
    for (const auto& record : server.records())
        sent = sent || (record.path.startsWith("/v1") && record.field("prompt") == prompt);
    EXPECT_TRUE(sent) << "the stand-in received the generation with the prompt";
    EXPECT_EQ(result->bottomVC().detailDataObject->prompt, prompt) << "the bottom input holds the job";
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "tti_result_app_light", "Result"));

    // Searched from the navigation's view and not from the result's, so the whole window content
    // under the navigation is covered.
    QWidget* download = KitDriver::findWidget(navigation->view(), QStringLiteral("downloadItem"));
    ASSERT_TRUE(KitDriver::tap(download)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SaveViewController*>(navigation->topViewController()); }));
    // Moves on by the screen's own constant, so a changed delay needs no edit here. The save
    // screen has to be on top already, which the wait above ensures.
    scope.advance(SaveViewController::kAutoSaveDelay); // the save screen saves on its own after a moment
    const QDir album(qEnvironmentVariable("XDG_PICTURES_DIR") + "/Ornivel");
    // Saving finishes some time after the delay and the album folder may not exist until then, so
    // both the folder and a file in it are polled for.
    ASSERT_TRUE(runUntil([&] { return album.exists() && !album.entryList(QDir::Files).isEmpty(); }, 30'000))
        << "the picture was saved into " << album.path().toStdString();
}

} // namespace
