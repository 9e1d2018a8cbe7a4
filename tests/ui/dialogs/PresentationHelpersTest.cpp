// The view-controller helpers: the dialog and progress rules, the top-most search, containment,
// bar items, alerts, action sheets, the loader and the toasts.
#include "tests/ui/dialogs/DialogFixture.h"

#include "features/blocks/results/ProgressViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/TabBarController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/NsfwCapsuleView.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/style/LoaderOverlay.h"
#include "ui/style/ViewAlpha.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

// With a progress screen up, showDialog() first dismisses it and presents the dialog only when
// that dismissal has ended. Animations are on so that the state in between can be observed.
TEST(ShowDialog, DismissesAProgressScreenFirstThenShowsTheErrorCodeTexts)
{
    KitScope scope(/*animations=*/true);
    auto screen = std::make_shared<ViewController>();
    auto dialog = std::make_shared<DialogViewController>();
    auto progress = std::make_shared<ProgressViewController>();
    scope.show(screen);
    presentProgress(*screen, progress);
    // Lets the presentation finish, so the dialog meets a progress screen that is fully up.
    scope.advance(PresentationLayer::kPresentDuration);
    ASSERT_EQ(screen->presentedViewController(), progress.get());

    // The texts expected below come from the code 1003 in this reply.
    showDialog(*screen, dialog, DialogType::ProcessingFailed, QStringLiteral(R"({"code":1003})"));
    EXPECT_TRUE(progress->isBeingDismissed());
    // An unloaded view proves that the dialog has not been put on screen yet, not even behind the
    // progress screen.
    EXPECT_FALSE(dialog->isViewLoaded()) << "nothing stands over the leaving progress screen";

    // The end of the dismissal sets off the dialog's own presentation, which then needs a further
    // kPresentDuration to complete.
    scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_EQ(progress->window(), nullptr);
    EXPECT_EQ(screen->presentedViewController(), dialog.get());
    scope.advance(PresentationLayer::kPresentDuration);
    EXPECT_EQ(dialog->modalTransitionStyle(), ModalTransitionStyle::CrossDissolve);
    EXPECT_EQ(dialog->modalPresentationStyle(), ModalPresentationStyle::OverFullScreen);
    EXPECT_EQ(dialog->titleLabel()->text(), "Access Denied");
    EXPECT_TRUE(dialog->bodyLabel()->text().startsWith("1003 Error code. Invalid credentials"));
    EXPECT_EQ(dialog->primaryBtn()->title(), "Try Again");
    EXPECT_EQ(dialog->secondaryBtn()->title(), "Exit");
    EXPECT_EQ(currentDialogType(), DialogType::ProcessingFailed);
}

// A screen that already presents something cannot show a dialog, and a missing dialog is ignored.
// In both cases the recorded dialog type must stay as it was.
TEST(ShowDialog, ShowsNothingOverACoveredScreenOrWithoutADialog)
{
    DialogScreen f;
    // A type other than the one requested below, so a refused call that still recorded its type
    // would be noticed.
    setCurrentDialogType(DialogType::DiscardResult);
    showDialog(*f.screen, nullptr, DialogType::ProcessingFailed);
    EXPECT_EQ(f.screen->presentedViewController(), nullptr);

    auto cover = std::make_shared<ViewController>();
    cover->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    f.screen->present(cover, false);
    showDialog(*f.screen, f.dialog, DialogType::ProcessingFailed);
    EXPECT_EQ(f.screen->presentedViewController(), cover.get());
    EXPECT_EQ(f.dialog->window(), nullptr);
    EXPECT_EQ(currentDialogType(), DialogType::DiscardResult);

    // The covering screen itself may show it.
    showDialog(*cover, f.dialog, DialogType::NoInternetConnection);
    EXPECT_EQ(cover->presentedViewController(), f.dialog.get());
}

// A screen lower in the stack is not visible, so its request is dropped and the dialog stays free
// for the screen on top to present.
TEST(ShowDialog, AScreenInsideANavigationStackPresentsOnlyWhileOnTop)
{
    KitScope scope;
    auto first = std::make_shared<ViewController>();
    auto second = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(first);
    auto dialog = std::make_shared<DialogViewController>();
    scope.show(navigation);
    navigation->pushViewController(second, false);

    showDialog(*first, dialog, DialogType::DiscardResult);
    EXPECT_EQ(dialog->window(), nullptr);
    showDialog(*second, dialog, DialogType::DiscardResult);
    EXPECT_EQ(topMostViewController(), dialog.get());
}

// The top-most search goes down through the tab bar and the navigation stack, and then along
// presented screens. The visible one looks inside the root only if that is a navigation
// controller, so here it stops at the tabs until a sheet is presented.
TEST(TopMost, FollowsPresentationsAndContainers)
{
    KitScope scope;
    auto a = std::make_shared<ViewController>();
    auto b = std::make_shared<ViewController>();
    auto c = std::make_shared<ViewController>();
    auto navigation = std::make_shared<NavigationController>(a);
    auto tabs = std::make_shared<TabBarController>();
    // The navigation controller sits in the first tab, and the search reaches c through it.
    tabs->setViewControllers({navigation, std::make_shared<ViewController>()});
    scope.show(tabs);
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);

    EXPECT_EQ(topMostViewController(), c.get());
    EXPECT_EQ(visibleViewController(), tabs.get()) << "the root is not a navigation controller";
    // The previous screen is the one directly below in the same stack: b for c, none for a at the
    // bottom, and none for the tabs, which are in no stack.
    EXPECT_EQ(previousViewController(*c), b.get());
    EXPECT_EQ(previousViewController(*a), nullptr);
    EXPECT_EQ(previousViewController(*tabs), nullptr);

    auto sheet = std::make_shared<ViewController>();
    c->present(sheet, false);
    EXPECT_EQ(topMostViewController(), sheet.get());
    EXPECT_EQ(visibleViewController(), sheet.get());
}

// The child's geometry is in the container's coordinates, so it starts at 0, 0 although the
// container itself sits at 10, 20. It must also follow later size changes, not only take the size
// found when it was embedded.
TEST(Containment, EmbeddedChildFillsItsContainer)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    auto child = std::make_shared<ViewController>();
    scope.show(screen);
    auto* container = new QWidget(screen->view());
    container->setGeometry(10, 20, 200, 120);
    // Qt holds back resize events from hidden widgets, so the container is shown before the test
    // resizes it.
    container->show();
    embedChild(*screen, child, container);

    EXPECT_EQ(child->parentViewController(), screen.get());
    EXPECT_EQ(child->view()->parentWidget(), container);
    EXPECT_EQ(child->view()->geometry(), QRect(0, 0, 200, 120));
    container->resize(300, 90);
    EXPECT_EQ(child->view()->geometry(), QRect(0, 0, 300, 90));
}

// The right and left lists are kept apart: adding the second item on the left gives a list of one,
// although the same item already stands on the right.
TEST(BarItems, TheFirstItemIsSetAndLaterOnesAreAppended)
{
    ViewController screen;
    auto first = std::make_shared<BarButtonItem>(QStringLiteral("One"), [] {});
    auto second = std::make_shared<BarButtonItem>(QStringLiteral("Two"), [] {});
    appendRightBarButtonItem(screen, first);
    EXPECT_EQ(screen.navigationItem()->rightBarButtonItems(), QList<NavigationItem::Item>{first});
    appendRightBarButtonItem(screen, second);
    EXPECT_EQ(screen.navigationItem()->rightBarButtonItems(), (QList<NavigationItem::Item>{first, second}));
    appendLeftBarButtonItem(screen, second);
    EXPECT_EQ(screen.navigationItem()->leftBarButtonItems(), QList<NavigationItem::Item>{second});
}

// Buttons follow the list of titles, and a handler is looked up by title. "Files" has none and
// still gets a button; makeActionSheet() adds Cancel at the end, as it is not among the titles.
TEST(Alerts, ActionSheetRunsTheHandlerOfEachTitleAndEndsWithCancel)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    QStringList ran;
    ActionSheetData data{"Save", "Where to?", std::nullopt, {"Photos", "Files"},
                         {{"Photos", [&] { ran << "Photos"; }}}, nullptr, {}};
    auto sheet = makeActionSheet(data);
    QStringList titles;
    for (const AlertAction& action : sheet->actions()) titles << action.title;
    EXPECT_EQ(titles, (QStringList{"Photos", "Files", "Cancel"}));
    EXPECT_EQ(sheet->actions().last().style, AlertAction::Style::Cancel);

    screen->present(sheet, false);
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Files")));
    EXPECT_TRUE(ran.isEmpty()) << "a title without handler only closes the sheet";
    // Presented without animation, the sheet is gone as soon as the tap returns, so the same sheet
    // can be presented again at once.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    screen->present(sheet, false);
    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Photos")));
    EXPECT_EQ(ran, QStringList{"Photos"});
}

// The screen is itself presented by root, so its dismissal shows as root presenting nothing.
TEST(Alerts, DestructiveActionRunsItsHandlerThenDismissesTheScreen)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    auto screen = std::make_shared<ViewController>();
    scope.show(root);
    root->present(screen, false);
    QStringList ran;
    showAlert(*screen, "Delete?", "It cannot be undone.", true, QStringLiteral("Keep"), [&] { ran << "keep"; },
              QStringLiteral("Delete"), [&] { ran << "delete"; });
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "the alert comes on a later turn";
    // The alert is put on screen from a later turn of the event loop, so the loop has to run until
    // it is there.
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }, 2000));
    auto* alert = qobject_cast<AlertController*>(screen->presentedViewController());
    // The cast gives null if something other than an alert was presented, and the test stops
    // before reading its actions.
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->actions().first().title, "Keep");

    ASSERT_TRUE(KitDriver::tapAlertAction(&scope.window(), QStringLiteral("Delete")));
    EXPECT_EQ(ran, QStringList{"delete"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The loader blocks input by disabling the screen's view. Showing and hiding both take effect on a
// later turn, so each is waited for.
TEST(Loader, HidingAlwaysLetsInputThroughAgain)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    showLoader(*screen);
    EXPECT_EQ(LoaderOverlay::find(screen->view()), nullptr) << "the loader comes on a later turn";
    ASSERT_TRUE(runUntil([&] { return LoaderOverlay::find(screen->view()) != nullptr; }, 2000));
    EXPECT_FALSE(screen->view()->isEnabled());

    hideLoader(*screen);
    ASSERT_TRUE(runUntil([&] { return LoaderOverlay::find(screen->view()) == nullptr; }, 2000));
    EXPECT_TRUE(screen->view()->isEnabled());

    // No loader is up this time and the view is disabled by hand. hideLoader() must enable it all
    // the same and not depend on finding a loader to remove.
    screen->view()->setEnabled(false);
    hideLoader(*screen);
    ASSERT_TRUE(runUntil([&] { return screen->view()->isEnabled(); }, 2000));
}

TEST(Toasts, ExplicitContentToastShowsItsOwnWarning)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    QPointer<NsfwCapsuleView> toast = showNsfwToast(*screen);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->titleLabel()->text(), "NSFW Content Detected");
    // QRect::bottom() is top + height - 1, so the added 1 gives the true lower edge, which lies
    // 100 above the bottom of the view.
    EXPECT_EQ(toast->geometry().bottom() + 1, screen->view()->height() - 100);
}

// The toast's lower edge lies 80 below the top inset of 47, at 127. Its life is a fade-in, a hold
// and a fade-out, four seconds in all.
TEST(Toasts, FeedbackToastSitsUnderTheSafeAreaAndGoesAwayAfterItsTimeline)
{
    KitScope scope(/*animations=*/true);
    scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    QPointer<NsfwCapsuleView> toast = showFeedbackSubmittedToast(*screen);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), "Feedback Submitted!");
    EXPECT_EQ(toast->geometry().bottom() + 1, 47 + 80);
    EXPECT_EQ(toast->geometry().center().x(), screen->view()->rect().center().x());

    // Seconds since the toast was shown, with the alpha due at each: fully visible from 0.5 to
    // 3.5, faded out at 4.0.
    const struct {
        double at;
        double alpha;
    } timeline[] = {{0.0, 0.0}, {0.5, 1.0}, {2.5, 1.0}, {3.5, 1.0}, {4.0, 0.0}};
    double now = 0;
    for (const auto& step : timeline) {
        scope.advance(step.at - now);
        now = step.at;
        // This holds even at 4.0, where the alpha is already 0: the widget is only marked for
        // deletion and exists until the posted events are delivered after the loop.
        ASSERT_TRUE(toast) << "gone too early, at " << step.at;
        EXPECT_NEAR(ViewAlpha::alpha(toast), step.alpha, 0.02) << "at " << step.at;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(toast) << "removed once faded out";
}
