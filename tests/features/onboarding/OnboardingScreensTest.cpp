/*
 * Drives the "what's new" sheet and the full feature list in a test window, fed by a remote
 * configuration that the test sets on the fixture's server. The configuration has to be fetched
 * before either screen is made, because both get their entries from the same use case. An owner
 * object writes down the delegate calls in order, together with whether a screen was still
 * covering the window, and the list is finally checked by its pixels in light and dark.
 */
#include "ui/analytics/AnalyticalManager.h"
#include "app/di/Resolver.h"
#include "ui/home/HomeViewModel.h"
#include "data/config/StandardDefaults.h"
#include "data/config/UserDefaultsKeys.h"
#include "features/onboarding/AllWhatsNewViewController.h"
#include "features/onboarding/OnboardingScreens.h"
#include "features/onboarding/OnboardingViewController.h"
#include "features/onboarding/WhatsNewViewController.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Storyboard.h"
#include "platform/kit/Window.h"
#include "tests/data/config/ConfigFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// The entries differ in what matters to the sheet: the first is not flagged, the second is flagged
// and has a description, the third is flagged but has no description. The sheet has to pass over
// "Old" and stop at "Crop", while the list shows all three titles.
constexpr char kFeatures[] = R"({"features_in_whats_new": [
  {"feature_title": "Old", "description": "Shown in the list only.", "enable_upon_app_open": false},
  {"feature_title": "Crop", "description": "Crop before you remix.", "enable_upon_app_open": true},
  {"feature_title": "Later", "enable_upon_app_open": true}]})";

// Records what the screens tell their owners, and what the owner saw at that moment.
class Owner : public QObject, public OnboardingViewControllerDelegate, public WhatsNewBottomSheetDelegate {
public:
    explicit Owner(Window& window) : m_window(window) {}
    void onboardingDidFinish() override { calls << QStringLiteral("finished") + onScreen(); }
    void didTapSeeAllFeatures() override { calls << QStringLiteral("seeAll") + onScreen(); }
    void whatsNewDidClose(WhatsNewViewController*) override { calls << QStringLiteral("closed"); }
    QStringList calls;

private:
    // Adds " (covered)" while anything is still presented over the window. A bare "seeAll" in the
    // calls therefore proves that the sheet had already gone when the owner was told.
    QString onScreen() const { return KitDriver::presentationChain(&m_window).isEmpty() ? QString() : QStringLiteral(" (covered)"); }
    Window& m_window;
};

class OnboardingScreensTest : public ConfigFixture {
protected:
    void SetUp() override
    {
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
        // The window is closed between two rounds of the event loop: the first finishes earlier
        // dismissals, the second handles what the closing itself has queued. Both come before the
        // base fixture is torn down.
        scope.reset();
        spin(10);
        ConfigFixture::TearDown();
    }

    // Looks through all events sent so far, so it shows that an event was sent, not how often.
    bool sent(const QString& event) const { return AnalyticalManager::shared().sentEvents().contains(event); }

    // Optional, so that the window can be made after the base fixture is set up and destroyed
    // before it is torn down, independently of the fixture object's own lifetime.
    std::optional<KitScope> scope;
    std::shared_ptr<ViewController> root;
};

} // namespace

TEST_F(OnboardingScreensTest, TheWhatsNewSheetShowsTheFirstFlaggedEntryAndReportsItsClosing)
{
    auto container = Resolver::makeContainer();
    auto home = std::make_shared<HomeViewModel>(RemoteConfigAllCases(*container));
    server.setRemoteConfig(kFeatures);
    home->fetchRemoteConfig();
    // The fetch is asynchronous, and a sheet made before it succeeded might find no feature to
    // show.
    ASSERT_TRUE(runUntil([&] { return home->remoteSuccess.value() == true; }));

    auto sheet = std::make_shared<WhatsNewViewController>(home->remoteConfigUseCases.getNewFeature);
    ASSERT_TRUE(sheet->feature().has_value());
    EXPECT_EQ(sheet->feature()->featureTitle, "Crop");
    EXPECT_EQ(KitDriver::find<Label>(sheet->view(), "featureDescriptionLabel")->text(), "Crop before you remix.");

    Owner owner(scope->window());
    sheet->setDelegate(&owner);
    root->present(sheet, false);
    ASSERT_TRUE(KitDriver::tap(sheet->view(), QStringLiteral("seeAllFeaturesButton")));
    EXPECT_TRUE(sent(QStringLiteral("Tap_See_All_Whats_New_Features")));
    // Closed as it went off screen; see all features once it had gone.
    EXPECT_EQ(owner.calls, (QStringList{"closed", "seeAll"}));

    // Closed any other way, it still reports.
    root->present(sheet, false);
    // Dismissed through the presenting screen without touching a button. The last call before this
    // was "seeAll", so finding "closed" at the end proves a new report.
    root->dismiss(false);
    EXPECT_EQ(owner.calls.last(), "closed");

    // The list holds every entry, as cards over the screen's background.
    auto list = std::make_shared<AllWhatsNewViewController>(home->remoteConfigUseCases.getNewFeature);
    QStringList titles;
    // Collects the text of all labels at any depth, so the check does not depend on how a card is
    // built.
    for (Label* label : list->view()->findChildren<Label*>()) titles << label->text();
    EXPECT_TRUE(titles.contains("Old") && titles.contains("Crop") && titles.contains("Later")) << titles.join(", ").toStdString();
    scope->show(list);
    QWidget* rows = KitDriver::findWidget(list->view(), QStringLiteral("whatsNewList"));
    auto* scroll = KitDriver::find<QScrollArea>(list->view(), QStringLiteral("whatsNewTableView"));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "the cards fit the width";
    spin(10); // the scroll bars are shown or hidden on a later turn
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "three cards fit the height";
    for (auto [style, name, background] : {std::tuple{UserInterfaceStyle::Light, "light", QColor(0xF6, 0xF3, 0xFB)},
                                           std::tuple{UserInterfaceStyle::Dark, "dark", QColor(0x14, 0x12, 0x1A)}}) {
        SCOPED_TRACE(name);
        scope->window().setOverrideUserInterfaceStyle(style);
        const QImage shot = KitDriver::screenshot(&scope->window());
        KitDriver::saveScreenshot(shot, QStringLiteral("all-whats-new-%1").arg(name));
        // Below the last card, and in the margin beside the cards, the background shows.
        const QPoint below = scroll->viewport()->mapTo(&scope->window(), QPoint(scroll->viewport()->width() / 2,
                                                                                 scroll->viewport()->height() - 8));
        // A point 6 in from the left edge of the rows and a quarter of the way down, level with
        // the cards but in their margin. A list or card painted edge to edge would show its own
        // colour here.
        const QPoint beside = rows->mapTo(&scope->window(), QPoint(6, rows->height() / 4));
        // Widget positions are in logical points and the screenshot in device pixels. At a ratio
        // of 2, the point (6, 50) is read at pixel (12, 100).
        const qreal ratio = shot.devicePixelRatio();
        EXPECT_EQ(shot.pixelColor(below * ratio).rgb(), background.rgb());
        EXPECT_EQ(shot.pixelColor(beside * ratio).rgb(), background.rgb());
    }
    scope->window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
}
