// The first road of the program, in process with its own screen registrations and container:
// the home tab under the app's top bar, a prompt typed, Generate, and the result screen that
// receives the job and sends it to the stand-in.
#include "app/navbar/NavigationBarViews.h"
#include "app/navigation/HomeTabController.h"
#include "app/navigation/NavigationScreens.h"
#include "data/storage/LocalStorageFactory.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/input/TextToImageInputScreens.h"
#include "features/roads/text_to_image/result/TTIResultScreens.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tests/support/StandinFixture.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/home/HomeViewModel.h"

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class HomeTabEndToEndTest : public StandinFixture {
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        registerNavigationScreens();
        registerNavigationBarViews();
        registerTextToImageInputScreens();
        registerTTIResultScreens();
    }
};

TEST_F(HomeTabEndToEndTest, APromptTypedOnTheHomeTabReachesTheResultScreenAndTheService)
{
    // Made before anything else so that its log covers the whole run; the Generate event is read
    // from it at the end.
    SdkTestScope sdk;
    // A fatal failure inside a helper only returns from that helper. The wrapper ends the test
    // here instead of letting it go on without a remote configuration.
    ASSERT_NO_FATAL_FAILURE(loadRemoteConfig());

    KitScope scope;
    auto tabs = Storyboard(QStringLiteral("Home")).instantiate<HomeTabController>(QStringLiteral("HomeTabController"));
    ASSERT_TRUE(tabs);
    auto navigation = std::make_shared<NavigationController>(tabs);
    scope.show(navigation);
    QCoreApplication::processEvents();

    // value(0) gives a null pointer when there are no tabs, and the cast gives null for another
    // type, so both cases end at the check below and not in a crash.
    auto* homeTab = dynamic_cast<TextToImageBaseViewController*>(tabs->viewControllers().value(0).get());
    ASSERT_TRUE(homeTab) << "the first tab is the text-to-image home";
    auto* heading = homeTab->navigationBarView()->findChild<Label*>(QStringLiteral("headingLabel"));
    ASSERT_TRUE(heading) << "the app's top bar stands over the page";
    EXPECT_FALSE(heading->text().isEmpty());
    TTISingleViewController* input = homeTab->ttiSingleViewController();
    ASSERT_TRUE(input);
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        scope.window().setOverrideUserInterfaceStyle(style);
        // The pending events run first, so the picture is taken after the views have taken on the
        // new style.
        QCoreApplication::processEvents();
        EXPECT_TRUE(Screenshots::keep(&scope.window(), style == UserInterfaceStyle::Dark ? "tti_home_app_dark" : "tti_home_app_light", "Prompt"));
    }
    // Lifts the override, so the rest of the road does not run in the dark style left by the loop.
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);

    const QString prompt = QStringLiteral("a paper boat on a stormy sea");
    ASSERT_TRUE(KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(input->generateButtonView())) << KitDriver::failureReason().toStdString();

    // The result screen is pushed with the job and starts it.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 2; }));
    // The two controllers are the tabs at the root and the screen just pushed, which is therefore
    // the top one.
    auto* result = dynamic_cast<TTIResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(result) << "the result screen is pushed";
    ASSERT_TRUE(result->viewModel);
    EXPECT_EQ(result->viewModel->detailObjectManager.detailObject.prompt, prompt);

    // The job travels over the network to another server, so this wait is given 30 seconds of its
    // own.
    ASSERT_TRUE(runUntil([&] { return receivedPrompt(server, prompt); }, 30'000))
        << "the stand-in received no generation with the prompt";

    // Exactly one record: none would mean the prompt was not saved, two that it was saved twice.
    EXPECT_EQ(LocalStorageFactory::shared().getPrompts(prompt).size(), 1);
    bool generateLogged = false;
    // The flag is assigned, not accumulated, so the last Generate event decides. If a first one
    // carried the right touch point and a second one another, the result would be false.
    for (const SdkLogEntry& entry : sdk.log().entries("analytics.logEvent"))
        if (entry.text("name") == QString("Generate"))
            generateLogged = entry.arguments["parameters"] == json::Value::object({{"touch_Point", "Text_to_Image_Home"}});
    EXPECT_TRUE(generateLogged) << sdk.rawLog().toStdString();
}

} // namespace
