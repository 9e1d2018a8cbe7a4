/*
 * Puts the home tab's input screen on show for tests, with a recorder in place of the result
 * screen. SetUp() registers the screens and resets the state that outlives a test: the flags of
 * the shared home view model and the explicit word check. A test then usually calls fetch() with
 * its configuration changes, sets flags, and calls showHome() with a KitScope. Only after that do
 * type() and the members homeTab, navigation and input have a screen to work with.
 */
#pragma once

#include "data/storage/LocalStorageFactory.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/roads/text_to_image/input/TTIResultDelegate.h"
#include "features/roads/text_to_image/input/TTIResultHandOver.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/input/TextToImageInputScreens.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/home/HomeViewModel.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QFile>

namespace ornivel::test {

// Takes the hand-over of the input and keeps it, in place of the result screen.
class RecordingResultScreen : public ViewController, public TTIResultHandOver {
public:
    // The screen is created by the storyboard and not by the test, so this is how a test gets at
    // it. It points to the newest recorder and owns nothing.
    static inline RecordingResultScreen* last = nullptr;
    RecordingResultScreen() { last = this; }
    // Clears the pointer only if it still means this object, so an older recorder that goes late
    // does not hide a newer one.
    ~RecordingResultScreen() override { if (last == this) last = nullptr; }
    void setViewModel(std::shared_ptr<TTIResultViewModel> model) override { viewModel = std::move(model); }
    void setResultDelegate(TTIResultDelegate* delegate) override { resultDelegate = delegate; }
    std::shared_ptr<TTIResultViewModel> viewModel;
    // Not owned: usable only as long as the delegate itself lives.
    TTIResultDelegate* resultDelegate = nullptr;
};

// The home tab in a navigation stack, over remote configuration from the stand-in's own
// document (changed per test), with the stores of a temporary folder.
class InputFixture : public ConfigFixture {
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        registerTextToImageInputScreens();
        // Whoever asks the storyboard for the result controller now gets a recorder.
        Storyboard::registerFactory(QStringLiteral("Result"), QStringLiteral("ResultBaseViewController"),
                                    [] { return std::make_shared<RecordingResultScreen>(); });
        // One object serves all tests in the process, so flags set by an earlier test would
        // otherwise carry over. Tests that need the walkthrough switch it on after this.
        HomeViewModel& home = HomeViewModel::shared();
        home.showInteractiveOnboarding = false;
        home.isInteractiveOnboardingCurrentlyActive = false;
        home.TTIAdvanceUsage = false;
        TTISingleViewController::setExplicitWordCheck({});
    }

    void TearDown() override
    {
        // Removes a check the test may have installed, before the base fixture is taken down.
        TTISingleViewController::setExplicitWordCheck({});
        HomeViewModel::shared().isInteractiveOnboardingCurrentlyActive = false;
        ConfigFixture::TearDown();
    }

    // The stand-in's document with the given keys replaced, fetched and activated.
    void fetch(const nlohmann::json& changes = nlohmann::json::object())
    {
        QFile file(QStringLiteral(ORNIVEL_STANDIN_REMOTE_CONFIG));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        nlohmann::json document = nlohmann::json::parse(file.readAll().toStdString());
        // Replaces whole top-level values or adds new ones, without merging nested objects. With
        // {"enable_interactive_onboarding": true} that one key changes and the rest of the
        // document stays.
        for (const auto& [key, value] : changes.items()) document[key] = value;
        server.setRemoteConfig(QByteArray::fromStdString(document.dump()));
        HomeViewModel& home = HomeViewModel::shared();
        // The shared view model may still hold the success of an earlier fetch, which would end
        // the wait below at once.
        home.remoteSuccess = std::nullopt;
        home.fetchRemoteConfig();
        // A failed assertion leaves only this function; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(runUntil([&] { return home.remoteSuccess.value() == true; }, 20'000));
    }

    // Shows the home tab as the root of a navigation stack.
    void showHome(KitScope& scope)
    {
        homeTab = Storyboard(QStringLiteral("Home")).instantiate<TextToImageBaseViewController>(
            QStringLiteral("TextToImageBaseViewController"));
        ASSERT_TRUE(homeTab);
        navigation = std::make_shared<NavigationController>(homeTab);
        scope.show(navigation);
        // Lets events queued by showing the window run before the child controller is taken from
        // it.
        QCoreApplication::processEvents();
        input = homeTab->ttiSingleViewController();
        ASSERT_TRUE(input);
    }

    bool type(const QString& text)
    {
        // Finds the text view by name inside the input's view, so showHome() has to come first:
        // input is null until then.
        return KitDriver::typeText(input->view(), QStringLiteral("promptTextView"), text);
    }

    static int historyCount(const QString& text) { return int(LocalStorageFactory::shared().getPrompts(text).size()); }

    // The window in light and in dark, kept as <name>_light.png and <name>_dark.png.
    static void shoot(KitScope& scope, const QString& name, const QString& heading = {})
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            scope.window().setOverrideUserInterfaceStyle(style);
            // The change of style has to be worked through before the window is captured.
            QCoreApplication::processEvents();
            const QString suffix = style == UserInterfaceStyle::Dark ? QStringLiteral("_dark") : QStringLiteral("_light");
            EXPECT_TRUE(Screenshots::keep(&scope.window(), name + suffix, heading));
        }
        // Gives the choice of style back, so the steps after a screenshot do not go on in dark.
        scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    }

    // These two hold the controllers until the fixture is destroyed, which is after a KitScope
    // local to the test body has gone.
    std::shared_ptr<TextToImageBaseViewController> homeTab;
    std::shared_ptr<NavigationController> navigation;
    // A plain pointer to the controller handed out by homeTab; it does not keep it alive.
    TTISingleViewController* input = nullptr;
};

} // namespace ornivel::test
