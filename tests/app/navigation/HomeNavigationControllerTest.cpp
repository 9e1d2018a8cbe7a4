/*
 * Drives the home navigation through the things it presents at launch and checks their order: a
 * what's-new sheet, a stored consent form, then the prompt-history onboarding. Each launch test
 * first prepares the shared home state (remote configuration, version number, consent form) and
 * then calls showHome(), because the navigation works on that same state. Waiting with runUntil
 * shows that a screen does turn up, while scope->pass lets time go by to show that nothing else
 * does. The consent form is watched through its own view and not through the presentation chain,
 * so an empty onHome() says nothing about it.
 */
#include "app/navigation/HomeTabController.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/roads/onboarding/WhatsNewViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentFormView.h"
#include "platform/sdk/ConsentInformation.h"
#include "tests/app/navigation/ShellFixture.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The flagged entry stands second, so a sheet that shows "Crop" was chosen by its flag and not by
// its place in the list.
constexpr char kFlaggedWhatsNew[] = R"({"Show_promptHistory_onboarding": true, "features_in_whats_new": [
  {"feature_title": "Old", "enable_upon_app_open": false},
  {"feature_title": "Crop", "description": "Crop before you remix.", "enable_upon_app_open": true}]})";
// Keeps the onboarding switch on and drops the flagged entry, so the what's-new sheet is the one
// thing that falls away.
constexpr char kNothingFlagged[] = R"({"Show_promptHistory_onboarding": true, "features_in_whats_new": [
  {"feature_title": "Old", "enable_upon_app_open": false}]})";

class HomeNavigationTest : public ShellFixture {
protected:
    // The home navigation presented over a plain root, as the splash screen presents it.
    HomeNavigationController& showHome()
    {
        // Root and navigation are kept in members so that they outlive this call. The navigation
        // gets the fixture's own home state, which is why values set on it before this call count
        // for the launch.
        root = std::make_shared<ViewController>();
        scope->show(root);
        navigation = std::make_shared<HomeNavigationController>(home);
        navigation->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
        root->present(navigation, true);
        return *navigation;
    }

    // Called before showHome(), the form takes part in the launch. Called after the consent step
    // has run, it is not shown in that launch.
    void storeConsentForm()
    {
        consent = std::make_shared<ConsentInformation>();
        home->ConsentForm = std::make_shared<ConsentForm>(consent);
    }
    // A form counts as shown while it has a view. The first operand makes the answer false when no
    // form was stored.
    bool consentFormShown() const { return home->ConsentForm && home->ConsentForm->view(); }
    // Follows both the form and its view without a check, so call it only after consentFormShown()
    // has become true.
    void closeConsentForm() { home->ConsentForm->view()->closeWith(ConsentChoice::consented); }

    // What the home navigation presents, bottom to top.
    QStringList onHome()
    {
        QStringList names = presented();
        // The chain starts with the home navigation itself, since the root presents it. With the
        // sheet up, {"HomeNavigationController", "WhatsNewViewController"} becomes
        // {"WhatsNewViewController"}, and with nothing above the home the list is empty.
        if (!names.isEmpty() && names.first() == "HomeNavigationController") names.removeFirst();
        return names;
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<HomeNavigationController> navigation;
    std::shared_ptr<ConsentInformation> consent;
};

} // namespace

TEST_F(HomeNavigationTest, HoldsTheHomeTabBarAsItsOnlyScreen)
{
    // The two tab screens, as plain screens: this test is about the navigation that holds them.
    for (const char* tab : {"TextToImageBaseViewController", "ToolsViewController"})
        Storyboard::registerFactory(QStringLiteral("Home"), QString::fromLatin1(tab), [] { return std::make_shared<ViewController>(); });
    showHome();
    ASSERT_EQ(navigation->viewControllers().size(), 1);
    auto* tabs = qobject_cast<HomeTabController*>(navigation->topViewController());
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->viewControllers().size(), 2);
    EXPECT_TRUE(navigation->navigationBar()->isShadowHidden());
}

TEST_F(HomeNavigationTest, WithoutAFlaggedEntryTheConsentFormComesFirstThenThePromptHistoryOnboarding)
{
    loadRemoteConfig(kNothingFlagged);
    storeConsentForm();
    showHome();
    ASSERT_TRUE(runUntil([&] { return consentFormShown(); }));
    // Gives the onboarding a full second to turn up too early, without which the empty list below
    // would prove little.
    scope->pass(1.0);
    EXPECT_TRUE(onHome().isEmpty()); // the onboarding waits for the form

    closeConsentForm();
    ASSERT_TRUE(runUntil([&] { return onHome() == QStringList{"PromptHistoryOnboardingViewController"}; }));
    EXPECT_EQ(KitDriver::presentationChain(&window()).last()->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
}

// One row of the launch table: the configuration document, the version held by the home state, and
// the single controller expected above the home.
struct LaunchSheetCase {
    const char* name;
    const char* document;
    qint64 modelVersion;
    const char* expected;
};

class LaunchSheetTest : public HomeNavigationTest, public ::testing::WithParamInterface<LaunchSheetCase> {};

TEST_P(LaunchSheetTest, TheLaunchSheetNeedsAFlaggedEntryAndANewerVersion)
{
    const LaunchSheetCase& c = GetParam();
    loadRemoteConfig(c.document);
    // The version has to be in place before the navigation is shown, because the launch decides by
    // it whether the sheet is due.
    home->whatsNewVersionToEnableOnFirstOpen = c.modelVersion;
    showHome();
    ASSERT_TRUE(runUntil([&] { return onHome() == QStringList{c.expected}; })) << onHome().join(", ").toStdString();
    const bool sheet = QString::fromLatin1(c.expected) == "WhatsNewViewController";
    // The stored version moves up only along with the sheet: the flagged case with version 3
    // stores 3, while version 3 without a flagged entry leaves 0.
    EXPECT_EQ(StandardDefaults::shared().whatsNewVersionToEnableOnFirstOpen(), sheet ? c.modelVersion : 0);
}

// The last argument names each case after its first field, so a failure reads FlaggedNewerVersion
// and not a bare index. The names must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchSheetTest,
    ::testing::Values(
        // Both versions 0, the usual case: the consent step runs at once.
        LaunchSheetCase{"FlaggedSameVersion", kFlaggedWhatsNew, 0, "PromptHistoryOnboardingViewController"},
        LaunchSheetCase{"FlaggedNewerVersion", kFlaggedWhatsNew, 3, "WhatsNewViewController"},
        LaunchSheetCase{"NothingFlaggedNewerVersion", kNothingFlagged, 3, "PromptHistoryOnboardingViewController"}),
    [](const ::testing::TestParamInfo<LaunchSheetCase>& info) { return std::string(info.param.name); });

TEST_F(HomeNavigationTest, TheLaunchPresentationsRunInOrderOncePerLaunch)
{
    loadRemoteConfig(kFlaggedWhatsNew);
    // The stored version starts at 0, so 1 is newer and the sheet is due.
    home->whatsNewVersionToEnableOnFirstOpen = 1;
    storeConsentForm();
    showHome();

    // 1. the what's-new sheet, large, with a grabber, showing the flagged entry
    ASSERT_TRUE(runUntil([&] { return onHome() == QStringList{"WhatsNewViewController"}; }));
    auto* sheet = qobject_cast<WhatsNewViewController*>(KitDriver::topMost(&window()));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->feature()->featureTitle, "Crop");
    EXPECT_EQ(sheet->sheetPresentationController()->detents(), QList<SheetDetent>{SheetDetent::large()});
    EXPECT_TRUE(sheet->sheetPresentationController()->prefersGrabberVisible());
    // The form is already stored at this point, so its absence shows that it waits for the sheet.
    EXPECT_FALSE(consentFormShown());

    // 2. closing it (here by see all features) pushes the list and brings the consent form
    ASSERT_TRUE(KitDriver::tap(sheet->view(), QStringLiteral("seeAllFeaturesBtn")));
    ASSERT_TRUE(runUntil([&] { return consentFormShown(); }));
    // The meta-object's name carries the namespace, unlike the names from onHome(), which have it
    // removed.
    EXPECT_EQ(QString::fromLatin1(navigation->topViewController()->metaObject()->className()), "ornivel::AllWhatsNewViewController");
    EXPECT_TRUE(onHome().isEmpty());

    // 3. then the prompt-history onboarding; its cross closes it for good
    closeConsentForm();
    ASSERT_TRUE(runUntil([&] { return onHome() == QStringList{"PromptHistoryOnboardingViewController"}; }));
    ASSERT_TRUE(KitDriver::tap(KitDriver::topMost(&window())->view(), QStringLiteral("crossButton")));
    EXPECT_TRUE(StandardDefaults::shared().boolForKey(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding)));
    EXPECT_TRUE(onHome().isEmpty());

    // A later appearance presents nothing again.
    navigation->popViewController(false);
    // Covering the navigation with a full-screen controller and uncovering it again brings about
    // the later appearance.
    auto cover = std::make_shared<ViewController>();
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    navigation->present(cover, false);
    navigation->dismiss(false);
    // Clearing the flag takes away the saved reason for keeping the onboarding back, so what still
    // holds it back is the navigation's own record that this launch is done.
    StandardDefaults::shared().setBool(QString::fromLatin1(UserDefaultsKeys::hasClosedPromptHistoryOnboarding), false);
    scope->pass(1.0);
    EXPECT_TRUE(onHome().isEmpty());
    EXPECT_TRUE(navigation->hasDonePresentingInitialViewControllers());
}

TEST_F(HomeNavigationTest, AConsentFormStoredAfterTheConsentStepWaitsForTheNextLaunch)
{
    loadRemoteConfig(kNothingFlagged);
    showHome();
    ASSERT_TRUE(runUntil([&] { return onHome() == QStringList{"PromptHistoryOnboardingViewController"}; }));
    // The onboarding is up by now, which means the consent step has already passed without a form.
    storeConsentForm();
    // Asks for the step directly a second time, so the test does not depend on another appearance
    // to trigger it.
    navigation->presentConsentAndOnboarding();
    scope->pass(1.0);
    EXPECT_FALSE(consentFormShown());
}

TEST_F(HomeNavigationTest, OfflineOnlyTheStoredConsentFormIsShown)
{
    // No configuration is loaded in this test, so the stored form is all the launch has to go on.
    // The second that passes after closing it shows that no onboarding follows.
    storeConsentForm();
    showHome();
    ASSERT_TRUE(runUntil([&] { return consentFormShown(); }));
    closeConsentForm();
    scope->pass(1.0);
    EXPECT_TRUE(onHome().isEmpty());
}
