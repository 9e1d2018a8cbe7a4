// Presented controllers: life-cycle calls by style, refused presentations, dismissals.
#include "tests/platform/kit/RecordingViewController.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Shows controller A in a window with animations on, so a transition stays under way until the
// test moves time on with scope.advance. The controllers made here write to one shared log, which
// is what lets a test check the order of calls between presenter and presented. Members are built
// in the order they stand: root takes log, so log has to come before it, and scope, built first,
// is destroyed last.
struct Fixture {
    KitScope scope{/*animations=*/true};
    // Shared rather than held by value so that a test can keep the log after the fixture has gone
    // and see what the teardown wrote.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    std::shared_ptr<RecordingViewController> root = RecordingViewController::make("A", log);

    Fixture()
    {
        scope.show(root);
        // Showing A logs its own loading and appearance. Dropping those lets the expected lists
        // begin with the first call that a presentation causes.
        log->clear();
    }

    // Sets the style before anything is presented and leaves the view unloaded, so viewDidLoad
    // turns up in the log when the controller is presented.
    std::shared_ptr<RecordingViewController> make(const QString& name, ModalPresentationStyle style)
    {
        auto c = RecordingViewController::make(name, log);
        c->setModalPresentationStyle(style);
        return c;
    }
};

// Collects diagnostic lines for as long as it lives, then puts the former sink back. The sink
// holds a pointer to this object, so it must stay where it was built. The tests declare it after
// their Fixture, so it is destroyed first and lines written during the window's teardown are not
// collected.
class DiagnosticsCapture {
public:
    DiagnosticsCapture()
    {
        // setSink hands back the sink it replaces, which the destructor needs in order to restore
        // it.
        m_previous = Diagnostics::setSink([this](const QString& line) { lines << line; });
    }
    ~DiagnosticsCapture() { Diagnostics::setSink(m_previous); }
    QStringList lines;

private:
    Diagnostics::Sink m_previous;
};

} // namespace

TEST(Presentation, FullScreenHidesThePresenterAndGivesItDisappearanceCalls)
{
    Fixture f;
    auto b = f.make("B", ModalPresentationStyle::FullScreen);
    int completions = 0;
    f.root->present(b, true, [&] { ++completions; });
    // Loading and the "will" calls happen inside present itself, with the presenter's call before
    // the presented one's. The "did" calls and the completion wait for the animation.
    EXPECT_EQ(*f.log, (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"}));
    EXPECT_TRUE(b->isBeingPresented());
    // Advancing by exactly the duration has to be enough to finish the transition; no extra step
    // follows before the checks.
    f.scope.advance(PresentationLayer::kPresentDuration);
    EXPECT_EQ(*f.log, (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(f.root->view()->isVisible()) << "the presenter's view leaves the screen";
    EXPECT_EQ(f.root->presentedViewController(), b.get());
    EXPECT_EQ(b->presentingViewController(), f.root.get());

    f.log->clear();
    b->dismiss(true, [&] { ++completions; });
    // Checked before time moves: A's view has to be back from the first frame of the dismissal,
    // since the leaving screen uncovers it.
    EXPECT_TRUE(f.root->view()->isVisible()) << "the presenter shows again beneath the leaving screen";
    f.scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_EQ(*f.log, (QStringList{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_EQ(b->window(), nullptr);
}

TEST(Presentation, OverFullScreenAndSheetsLeaveThePresenterAppeared)
{
    // Automatic is expected to act as a sheet does here: A gets no appearance calls, because it
    // stays in sight behind what is presented.
    for (auto style : {ModalPresentationStyle::OverFullScreen, ModalPresentationStyle::PageSheet, ModalPresentationStyle::Automatic}) {
        Fixture f;
        auto b = f.make("B", style);
        // Without animation the whole life cycle has run by the time present returns, so no
        // advance is needed before reading the log.
        f.root->present(b, false);
        EXPECT_EQ(*f.log, (QStringList{"B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"})) << int(style);
        EXPECT_TRUE(f.root->view()->isVisible());
        f.log->clear();
        // Asked of the presenter, dismiss closes what it presents and not the presenter itself.
        f.root->dismiss(false);
        EXPECT_EQ(*f.log, (QStringList{"B.viewWillDisappear", "B.viewDidDisappear"})) << int(style);
    }
}

TEST(Presentation, PresentingWhilePresentingDoesNothing)
{
    Fixture f;
    DiagnosticsCapture diagnostics;
    auto b = f.make("B", ModalPresentationStyle::PageSheet);
    auto c = f.make("C", ModalPresentationStyle::PageSheet);
    bool cCompleted = false;
    f.root->present(b, true);
    // Refused for another reason than the second attempt below: here a transition is running,
    // there it has ended but A still has B. Each refusal writes one diagnostic line, hence the two
    // lines expected.
    f.root->present(c, true, [&] { cCompleted = true; }); // while B's transition runs
    f.scope.advance(1.0);
    f.root->present(c, true, [&] { cCompleted = true; }); // A already presents B
    f.scope.advance(1.0);

    EXPECT_EQ(KitDriver::presentationChain(&f.scope.window()), QList<ViewController*>{b.get()});
    EXPECT_FALSE(cCompleted);
    // A refused controller is left untouched: its view is not loaded and its completion does not
    // run. That is why C can still be presented by B afterwards.
    EXPECT_FALSE(c->isViewLoaded());
    EXPECT_EQ(diagnostics.lines.size(), 2);
    EXPECT_TRUE(diagnostics.lines.value(0).startsWith("From Func present(_:animated:completion:): Attempt to present"));

    // The presented controller itself may present: the chain grows.
    b->present(c, false);
    EXPECT_EQ(KitDriver::presentationChain(&f.scope.window()), (QList<ViewController*>{b.get(), c.get()}));
    EXPECT_EQ(c->presentingViewController(), b.get());
}

TEST(Presentation, DismissCompletionRunsWhenNothingIsPresented)
{
    Fixture f;
    auto loose = RecordingViewController::make("loose", f.log); // never shown anywhere
    int completions = 0;
    // Both calls ask for animation, yet their completions must have run when dismiss returns, as
    // there is nothing to animate. A caller that continues its work in the completion is therefore
    // not left waiting, even from a controller that is in no window.
    f.root->dismiss(true, [&] { ++completions; });
    loose->dismiss(true, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(f.log->isEmpty());
}

TEST(Presentation, DismissingFromTheBottomClosesTheWholeChainOnce)
{
    Fixture f;
    auto b = f.make("B", ModalPresentationStyle::FullScreen);
    auto c = f.make("C", ModalPresentationStyle::OverFullScreen);
    f.root->present(b, false);
    b->present(c, false);
    f.log->clear();
    int completions = 0;
    // Asked of A, at the bottom of the chain, this takes B and C away in one transition with one
    // completion.
    f.root->dismiss(true, [&] { ++completions; });
    f.scope.advance(PresentationLayer::kDismissDuration);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(KitDriver::presentationChain(&f.scope.window()).isEmpty());
    // The "will" calls go from the top of the chain down, then the "did" calls in the same order.
    // B gets disappearance calls because C, presented over it, had left it appeared. A gets
    // appearance calls because B, being full screen, had hidden it.
    EXPECT_EQ(*f.log, (QStringList{"C.viewWillDisappear", "B.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear",
                                   "B.viewDidDisappear", "A.viewDidAppear"}));
}

TEST(Presentation, UserClosesASheetByDragEscapeOrBackdropTap)
{
    struct Case {
        const char* name;
        std::function<bool(Window&)> gesture;
    };
    const Case cases[] = {
        {"drag the grabber down", [](Window& w) { return KitDriver::dragGrabber(&w, 400); }},
        {"escape", [](Window& w) { return KitDriver::pressKey(&w, Qt::Key_Escape); }},
        {"tap beside the sheet",
         [](Window& w) {
             // The last presented controller is the topmost. Its layer also takes clicks outside
             // the sheet, and the point (20, 20), near the layer's top left corner, is clear of a
             // sheet resting at the medium detent.
             auto* layer = w.presentationStack().layerOf(w.presentedViewControllers().last());
             QTest::mouseClick(layer, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
             return true;
         }},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto sheet = f.make("S", ModalPresentationStyle::PageSheet);
        sheet->sheetPresentationController()->setDetents({SheetDetent::medium()});
        sheet->sheetPresentationController()->setPrefersGrabberVisible(true);
        // Presented without animation so that the gesture meets a sheet at rest, not one still
        // moving.
        f.root->present(sheet, false);
        QSignalSpy dismissed(sheet->sheetPresentationController(), &SheetPresentationController::didDismiss);
        f.log->clear();

        // The gesture reports whether it could be made at all, so a failure to drive the window is
        // told apart from a sheet that did not close.
        ASSERT_TRUE(c.gesture(f.scope.window())) << c.name << ": " << KitDriver::failureReason().toStdString();
        f.scope.advance(PresentationLayer::kDismissDuration);
        EXPECT_EQ(*f.log, (QStringList{"S.viewWillDisappear", "S.viewDidDisappear"})) << c.name;
        // However the user closes the sheet, didDismiss is signalled once, and the calls in the
        // log are the same.
        EXPECT_EQ(dismissed.count(), 1) << c.name;
        EXPECT_EQ(f.root->presentedViewController(), nullptr) << c.name;
    }
}

TEST(Presentation, ShortDragSettlesAndModalSheetsStay)
{
    Fixture f;
    auto sheet = f.make("S", ModalPresentationStyle::PageSheet);
    auto* settings = sheet->sheetPresentationController();
    settings->setDetents({SheetDetent::medium(), SheetDetent::large()});
    settings->setPrefersGrabberVisible(true);
    f.root->present(sheet, false);
    QSignalSpy detent(settings, &SheetPresentationController::selectedDetentIdentifierChanged);
    auto* layer = f.scope.window().presentationStack().layerOf(sheet.get());
    // Copied before the drag, so the height at the medium detent is still there to compare with
    // after the sheet has grown.
    const QRect medium = layer->restingFrame();

    // A negative distance drags upwards: from medium the sheet settles at large and signals the
    // change of detent once.
    ASSERT_TRUE(KitDriver::dragGrabber(&f.scope.window(), -400));
    f.scope.advance(PresentationLayer::kSettleDuration);
    EXPECT_EQ(detent.count(), 1);
    EXPECT_EQ(settings->selectedDetentIdentifier(), SheetDetent::kLarge);
    EXPECT_GT(layer->contentFrame().height(), medium.height());

    sheet->setModalInPresentation(true);
    // Far more than the sheet's height, so a sheet that could be dragged away would surely go.
    // Escape follows, and neither may close it.
    ASSERT_TRUE(KitDriver::dragGrabber(&f.scope.window(), 2000));
    KitDriver::pressKey(&f.scope.window(), Qt::Key_Escape);
    f.scope.advance(1.0);
    EXPECT_EQ(f.root->presentedViewController(), sheet.get()) << "a modal sheet only moves between its detents";
}

TEST(Presentation, ScreenInsideAPresentedNavigationControllerDismissesItsSheet)
{
    Fixture f;
    auto inner = f.make("inner", ModalPresentationStyle::Automatic);
    auto nav = std::make_shared<NavigationController>(inner);
    nav->sheetPresentationController()->setDetents({SheetDetent::large()});
    // The insets make the difference visible: of 47 above and 34 below, the sheet gets 0 and 34,
    // as its top edge lies below the window's top inset while its bottom reaches the window's
    // edge.
    f.scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
    f.root->present(nav, false);
    EXPECT_EQ(inner->presentingViewController(), f.root.get()) << "a child answers for its presented container";
    EXPECT_EQ(nav->safeAreaInsets(), QMargins(0, 0, 0, 34)) << "a sheet sits below the top inset";
    EXPECT_EQ(KitDriver::controllerStack(&f.scope.window()),
              (QStringList{"ornivel::test::RecordingViewController", "ornivel::NavigationController", "ornivel::test::RecordingViewController"}));
    bool done = false;
    // The inner screen was not presented itself, so its dismiss has to reach the navigation
    // controller that holds it and close that.
    inner->dismiss(false, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    // The filter keeps lines containing "inner.viewDid", so the "will" calls are left out of this
    // comparison.
    EXPECT_EQ(f.log->filter("inner.viewDid"), (QStringList{"inner.viewDidLoad", "inner.viewDidAppear", "inner.viewDidDisappear"}));
}

TEST(Presentation, AScreenClosedWithoutAnimationByAClickOnItsOwnButtonGoesAwayAfterTheClick)
{
    KitScope scope; // animations off: the dismissal completes inside the click
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    auto menu = std::make_shared<ViewController>();
    menu->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    auto* close = new QPushButton(QStringLiteral("Close"), menu->view());
    close->resize(120, 40);
    // The button belongs to the menu's view, so a shared pointer held in its connection would keep
    // the menu alive through its own button, and the weak pointer below would not expire.
    ViewController* raw = menu.get();
    QObject::connect(close, &QPushButton::clicked, raw, [raw] { raw->dismiss(false); });
    root->present(menu, false);
    std::weak_ptr<ViewController> weak = menu;
    // From here the presentation is what keeps the menu alive, so the weak pointer expires once
    // that lets go.
    menu.reset();

    QTest::mouseClick(close, Qt::LeftButton);
    // The chain is empty as soon as the click returns, but the menu may live a little longer.
    // Freeing it inside the handler would delete the button while it is still emitting clicked, so
    // its end is awaited through the event loop.
    EXPECT_TRUE(KitDriver::presentationChain(&scope.window()).isEmpty());
    EXPECT_TRUE(runUntil([&] { return weak.expired(); }));
}

TEST(Presentation, ADismissalAskedForDuringATransitionRunsOnceItEnds)
{
    Fixture f;
    DiagnosticsCapture diagnostics;
    auto b = f.make("B", ModalPresentationStyle::FullScreen);
    QStringList order;
    f.root->present(b, true, [&] { order << "presented"; });
    // A quick answer: the screen that is still coming in is asked to go.
    b->dismiss(true, [&] { order << "dismissed"; });
    EXPECT_EQ(KitDriver::presentationChain(&f.scope.window()), QList<ViewController*>{b.get()});
    EXPECT_TRUE(order.isEmpty());

    // Time moves in small steps because the dismissal starts only after the presentation has
    // ended; the two animations run one after the other.
    ASSERT_TRUE(runUntil([&] {
        f.scope.advance(0.1);
        return order.size() == 2;
    }));
    EXPECT_EQ(order, (QStringList{"presented", "dismissed"}));
    EXPECT_TRUE(KitDriver::presentationChain(&f.scope.window()).isEmpty());
    EXPECT_EQ(f.log->filter("B.").last(), "B.viewDidDisappear");
    EXPECT_EQ(f.log->last(), "A.viewDidAppear");

    // Two asked for during one dismissal: the first finds nothing left and completes at once.
    auto c = f.make("C", ModalPresentationStyle::PageSheet);
    f.root->present(c, false);
    order.clear();
    f.root->dismiss(true, [&] { order << "first"; });
    // C is already leaving when it is asked to go. Its completion still has to run, after that of
    // the dismissal under way, and the unanimated request below may not overtake it.
    c->dismiss(true, [&] { order << "second"; });
    f.root->dismiss(false, [&] { order << "third"; });
    ASSERT_TRUE(runUntil([&] {
        f.scope.advance(0.1);
        return order.size() == 3;
    }));
    EXPECT_EQ(order, (QStringList{"first", "second", "third"}));
    // Waiting for a transition is not a refusal, so unlike a second presentation these requests
    // write no diagnostics.
    EXPECT_TRUE(diagnostics.lines.isEmpty()) << diagnostics.lines.join('\n').toStdString();
}

TEST(Presentation, WorkAskedForDuringATransitionRunsAfterItsCompletionUnlessItsOwnerWentAway)
{
    Fixture f;
    PresentationStack& stack = f.scope.window().presentationStack();
    QStringList order;
    // With no transition running, the work is done before whenIdle returns.
    stack.whenIdle(f.root.get(), [&] { order << "at once"; });
    EXPECT_EQ(order, QStringList{"at once"});

    auto b = f.make("B", ModalPresentationStyle::PageSheet);
    auto owner = std::make_unique<QObject>();
    f.root->present(b, true, [&] { order << "presented"; });
    // The owner is destroyed before the transition ends, so this work is dropped and "gone" is
    // missing from the final order.
    stack.whenIdle(owner.get(), [&] { order << "gone"; });
    stack.whenIdle(f.root.get(), [&] {
        order << "after";
        // Checked inside the callback: by then the stack and B must both count the transition as
        // over, so that the work could start another one.
        EXPECT_FALSE(stack.isTransitioning());
        EXPECT_FALSE(b->isBeingPresented());
    });
    owner.reset();
    f.scope.advance(PresentationLayer::kPresentDuration + 0.1);
    EXPECT_EQ(order, (QStringList{"at once", "presented", "after"}));
}

TEST(Presentation, TheStackSignalsEveryChangeOfWhatIsPresented)
{
    Fixture f;
    PresentationStack& stack = f.scope.window().presentationStack();
    QList<QList<ViewController*>> seen;
    // Copies the list at each signal, so the test sees both how often it changed and what the
    // stack already answered at that moment.
    QObject::connect(&stack, &PresentationStack::presentedControllersChanged,
                     [&] { seen << stack.presentedControllers(); });
    auto b = f.make("B", ModalPresentationStyle::PageSheet);
    auto c = f.make("C", ModalPresentationStyle::OverFullScreen);
    f.root->present(b, true);
    f.scope.advance(1.0);
    b->present(c, false);
    // Two controllers leave together, which must give one signal with an empty list and not a step
    // where B alone is left.
    f.root->dismiss(true);
    f.scope.advance(1.0);
    // Once each time the list changes: B comes, C comes, both go.
    EXPECT_EQ(seen, (QList<QList<ViewController*>>{{b.get()}, {b.get(), c.get()}, {}}));
}

TEST(Presentation, AControllerKeptByItsScreenCanBePresentedAgainAndAgain)
{
    struct Case {
        const char* name;
        // What is presented, made around the kept screen; a fresh container each time or the same one.
        std::function<std::shared_ptr<ViewController>(const std::shared_ptr<ViewController>&)> wrap;
    };
    std::shared_ptr<NavigationController> keptNavigation;
    const Case cases[] = {
        {"the screen itself", [](const auto& kept) { return kept; }},
        {"a new navigation controller around it each time",
         [](const auto& kept) { return std::make_shared<NavigationController>(kept); }},
        {"the same navigation controller with it as root",
         [&](const auto& kept) {
             // Made in the first round and returned again in the later ones, so the same container
             // is presented three times.
             if (!keptNavigation) keptNavigation = std::make_shared<NavigationController>(kept);
             return keptNavigation;
         }},
    };
    for (const Case& c : cases) {
        Fixture f;
        DiagnosticsCapture diagnostics;
        keptNavigation.reset();
        auto kept = f.make("S", ModalPresentationStyle::PageSheet);
        // A child of the kept view, there to show that later rounds bring back the same view with
        // its contents and not a newly loaded one.
        auto* field = new QPushButton(QStringLiteral("typed"), kept->view());
        for (int round = 1; round <= 3; ++round) {
            auto presented = c.wrap(kept);
            // Set on what is actually presented: a new navigation controller does not have the
            // style given to the screen inside it.
            presented->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
            f.root->present(presented, true);
            f.scope.advance(PresentationLayer::kPresentDuration);
            ASSERT_EQ(f.root->presentedViewController(), presented.get()) << c.name << ", round " << round;
            EXPECT_TRUE(kept->view() && kept->view()->isVisible()) << c.name << ", round " << round;
            EXPECT_TRUE(field->isVisible()) << c.name << ": the screen keeps its subviews, round " << round;
            EXPECT_EQ(kept->appearanceState(), ViewController::AppearanceState::Appeared) << c.name << ", round " << round;
            // Lets go of the test's own hold, so that a container made for this round can die
            // after its dismissal. Its end must not take the kept screen's view along.
            presented.reset();
            f.root->dismiss(true);
            f.scope.advance(PresentationLayer::kDismissDuration);
            QCoreApplication::processEvents(); // the dismissed container is let go
            EXPECT_EQ(kept->appearanceState(), ViewController::AppearanceState::Disappeared) << c.name << ", round " << round;
        }
        // Three rounds give one load and three appearances.
        EXPECT_EQ(f.log->count("S.viewDidLoad"), 1) << c.name;
        EXPECT_EQ(f.log->count("S.viewDidAppear"), 3) << c.name;
        EXPECT_TRUE(diagnostics.lines.isEmpty()) << c.name << ": " << diagnostics.lines.join('\n').toStdString();
    }
}

TEST(Presentation, APresentationAskedForDuringADismissalRunsOnceItEnds)
{
    // The leaving screen opens the next one from its viewDidDisappear, while the dismissal still runs.
    class Handing : public RecordingViewController {
    public:
        using RecordingViewController::RecordingViewController;
        std::function<void()> onDidDisappear;

    protected:
        void viewDidDisappear(bool animated) override
        {
            // The base class logs the call first; the hook then acts from inside viewDidDisappear,
            // before the dismissal has completed.
            RecordingViewController::viewDidDisappear(animated);
            if (onDidDisappear) onDidDisappear();
        }
    };
    for (const bool animated : {true, false}) {
        Fixture f;
        DiagnosticsCapture diagnostics;
        auto explanation = std::make_shared<Handing>("B", f.log);
        explanation->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        auto settings = f.make("C", ModalPresentationStyle::PageSheet);
        QStringList order;
        // At this point A still counts as presenting B, so the request has to be held until the
        // dismissal ends. B's completion therefore comes before C's.
        explanation->onDidDisappear = [&] { f.root->present(settings, animated, [&] { order << "C presented"; }); };
        f.root->present(explanation, false);
        explanation->dismiss(animated, [&] { order << "B dismissed"; });
        ASSERT_TRUE(runUntil([&] {
            f.scope.advance(0.1);
            return order.size() == 2;
        })) << animated;
        EXPECT_EQ(order, (QStringList{"B dismissed", "C presented"})) << animated;
        EXPECT_EQ(f.root->presentedViewController(), settings.get()) << animated;
        EXPECT_TRUE(diagnostics.lines.isEmpty()) << diagnostics.lines.join('\n').toStdString();

        // A screen that leaves in that same dismissal presents nothing once it has gone.
        order.clear();
        auto inner = std::make_shared<Handing>("D", f.log);
        inner->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        settings->present(inner, false);
        auto late = f.make("E", ModalPresentationStyle::PageSheet);
        // C is leaving together with D, so by the time the dismissal ends it is no longer on
        // screen and its request for E must be dropped, not held as A's was.
        inner->onDidDisappear = [&] { settings->present(late, animated, [&] { order << "E presented"; }); };
        f.root->dismiss(animated, [&] { order << "all dismissed"; });
        ASSERT_TRUE(runUntil([&] {
            f.scope.advance(0.1);
            return order.size() == 1;
        }));
        // Extra time after the completion, so that a presentation wrongly held back would have run
        // and shown itself in the checks below.
        f.scope.advance(1.0);
        EXPECT_EQ(order, QStringList{"all dismissed"}) << animated;
        EXPECT_FALSE(late->isViewLoaded()) << animated;
        EXPECT_EQ(f.root->presentedViewController(), nullptr) << animated;
    }
}

TEST(Presentation, AWindowGoingAwayIsNoLongerKeyAndItsLookupsFindNothing)
{
    // Whatever watches the window while it is torn down asks what is on top, as screens do.
    class Watcher : public QObject {
    public:
        QList<Window*> keyWindowsSeen;
        QList<ViewController*> presentedSeen;
        // Turns null when the controller is destroyed, so the filter does not question A after its
        // end.
        QPointer<ViewController> root;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Qt sends ChildRemoved to the window as it loses its children, which gives a look at
            // the lookups in the middle of the teardown.
            if (event->type() == QEvent::ChildRemoved) {
                keyWindowsSeen << Window::keyWindow();
                if (root) presentedSeen << root->presentedViewController();
            }
            return false;
        }
    };
    // Declared outside the block so that it outlives the window it watches.
    Watcher watcher;
    {
        Fixture f;
        auto b = f.make("B", ModalPresentationStyle::PageSheet);
        f.root->present(b, false);
        watcher.root = f.root.get();
        f.scope.window().installEventFilter(&watcher);
        b.reset();
    }
    // Without this the loops below would pass on empty lists, having checked nothing.
    EXPECT_FALSE(watcher.keyWindowsSeen.isEmpty());
    for (Window* seen : watcher.keyWindowsSeen) EXPECT_EQ(seen, nullptr);
    for (ViewController* seen : watcher.presentedSeen) EXPECT_EQ(seen, nullptr);
}

TEST(Presentation, AWindowClosedWhileASheetMovesIsNeverCalledBackByIt)
{
    // Closed while the sheet comes in, and while it goes out.
    for (const bool leaving : {false, true}) {
        int completions = 0;
        std::shared_ptr<QStringList> log;
        {
            Fixture f;
            // Held past the block, as are the counter's values, so that calls made during the
            // teardown can be read afterwards.
            log = f.log;
            auto b = f.make("B", ModalPresentationStyle::PageSheet);
            f.root->present(b, true, [&] { ++completions; });
            if (leaving) {
                f.scope.advance(PresentationLayer::kPresentDuration);
                b->dismiss(true, [&] { ++completions; });
            }
            // A short step that leaves the animation part of the way through, which the next line
            // confirms before the window goes.
            f.scope.advance(0.1);
            ASSERT_TRUE(f.scope.window().presentationStack().isTransitioning()) << leaving;
            log->clear();
        }
        // When leaving, the one completion counted is that of the finished presentation; the
        // dismissal cut short adds none. When coming in, the presentation itself is cut short, so
        // the count stays 0.
        EXPECT_EQ(completions, leaving ? 1 : 0) << leaving;
        EXPECT_TRUE(log->isEmpty()) << leaving << ": " << log->join(", ").toStdString();
    }
}
