// What a screen reader finds in the whole app: every control on the home and on every screen and
// sheet the storyboards make has a role that says what it is and a name, and the kit's controls
// tell their state.
#include "features/blocks/results/BulkSaveActionViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardScreens.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/AccessibilityChecks.h"

#include <QAccessible>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class AccessibilityRoad : public RoadFixture {
protected:
    void settle()
    {
        runFor(0.5);
    }
};

} // namespace

TEST_F(AccessibilityRoad, TheHomeNamesEveryControl)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    settle();
    ASSERT_TRUE(dynamic_cast<TextToImageBaseViewController*>(topMost())) << screens().toStdString();
    const QStringList problems = AccessibilityChecks::unnamedControls(&window());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString() << "\n\n" << AccessibilityChecks::dump(&window()).toStdString();
}

// The storyboards' screens in sorted order, dealt out to a few processes that run side by side: a
// sanitized run on a loaded machine reads each share well within a test's time.
constexpr int kShares = 8;

class EveryScreenAndSheet : public AccessibilityRoad, public ::testing::WithParamInterface<int> {};

TEST_P(EveryScreenAndSheet, NamesEveryControl)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    settle();
    ViewController* home = topMost();
    ASSERT_TRUE(dynamic_cast<TextToImageBaseViewController*>(home)) << screens().toStdString();
    QStringList problems;
    int dealt = 0;
    int read = 0;
    for (const auto& [storyboard, identifier] : registeredStoryboardScreens()) {
        if (dealt++ % kShares != GetParam()) continue;
        ++read;
        const QString where = storyboard + QLatin1Char('/') + identifier;
        std::shared_ptr<ViewController> screen = Storyboard(storyboard).instantiate(identifier);
        if (!screen) {
            problems << where + QStringLiteral(": not made");
            continue;
        }
        home->present(screen, false);
        const auto shown = [&] { return screen->viewIfLoaded() && screen->view()->isVisible(); };
        // A screen that goes on by itself (the splash, once the service has answered) is read as
        // it first shows.
        const bool shownAtOnce = shown();
        const QStringList atOnce = shownAtOnce ? AccessibilityChecks::unnamedControls(screen->view()) : QStringList();
        settle();
        const QStringList found = shown() ? AccessibilityChecks::unnamedControls(screen->view()) : atOnce;
        if (!shownAtOnce && !shown()) problems << where + QStringLiteral(": not shown");
        for (const QString& problem : found) problems << where + QStringLiteral(": ") + problem;
        bool dismissed = false;
        home->dismiss(false, [&] { dismissed = true; });
        ASSERT_TRUE(waitFor([&] { return dismissed && topMost() == home; }, 10'000)) << where.toStdString() << ": " << screens().toStdString();
    }
    EXPECT_GT(read, 0) << "a share with no screen";
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, EveryScreenAndSheet, ::testing::Range(0, kShares));

// The first start's walkthrough: its bubble's controls are named, and the dim around the
// highlight is no control at all.
TEST_F(AccessibilityRoad, TheWalkthroughNamesItsControlsAndNotItsDim)
{
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_NO_FATAL_FAILURE(passFirstStart());
    settle();
    const QStringList problems = AccessibilityChecks::unnamedControls(&window());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString() << "\n\n" << AccessibilityChecks::dump(&window()).toStdString();
}

// A result with its picture, and the bulk-save sheet over it.
TEST_F(AccessibilityRoad, AResultAndItsBulkSaveNameEveryControl)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    settle();
    QStringList problems = AccessibilityChecks::unnamedControls(&window());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString() << "\n\n" << AccessibilityChecks::dump(&window()).toStdString();
    ASSERT_TRUE(openBulkSave()) << screens().toStdString();
    settle();
    problems = AccessibilityChecks::unnamedControls(&window());
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString() << "\n\n" << AccessibilityChecks::dump(&window()).toStdString();
}

// A result's page is a picture named by its place and its prompt; its thumbnail reads alike, as
// the chosen item of its strip, so that a screen reader says which one is chosen.
TEST_F(AccessibilityRoad, AResultPictureIsAnImageNamedByItsPlaceAndPrompt)
{
    ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    TTIResultViewController* result = generateFromHome(QStringLiteral("a lighthouse in a winter storm"));
    ASSERT_TRUE(result) << screens().toStdString();
    settle();
    const QString name = QStringLiteral("Result 1 of 1: a lighthouse in a winter storm");
    int pictures = 0;
    int thumbnails = 0;
    for (QWidget* w : result->view()->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface) continue;
        if (iface->role() == QAccessible::Graphic) {
            EXPECT_EQ(iface->text(QAccessible::Name), name);
            ++pictures;
        } else if (iface->role() == QAccessible::ListItem && iface->text(QAccessible::Name) == name) {
            EXPECT_TRUE(iface->state().selected) << "the thumbnail on show is the chosen one";
            ++thumbnails;
        }
    }
    const std::string tree = AccessibilityChecks::dump(result->view()).toStdString();
    EXPECT_EQ(pictures, 1) << "the page\n" << tree;
    EXPECT_EQ(thumbnails, 1) << "its thumbnail\n" << tree;
}
