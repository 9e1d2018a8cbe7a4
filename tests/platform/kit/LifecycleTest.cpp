// Life-cycle calls in the phone's order: window root, embedded children, push and pop.
#include "tests/platform/kit/RecordingViewController.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A parent that embeds a child in a container of its own view.
class ParentController : public RecordingViewController {
public:
    using RecordingViewController::RecordingViewController;
    // Set before the view loads, it is embedded by `viewDidLoad`. Left null, the parent loads
    // without it and a test calls `embed()` later.
    std::shared_ptr<ViewController> child;
    QWidget* container = nullptr;

    // Needs a non-null `child` and a loaded parent view, because `container` is only created in
    // `viewDidLoad`. The child is registered before its view moves in, and `didMoveToParent`
    // closes the sequence once the view is in place.
    void embed()
    {
        addChild(child);
        child->view()->setParent(container);
        // Qt hides a widget when `setParent` is called on it, so it has to be shown again here.
        child->view()->show();
        child->didMoveToParent(this);
    }

protected:
    void viewDidLoad() override
    {
        // Comes first so that "parent.viewDidLoad" is logged ahead of "child.viewDidLoad", which
        // `embed()` below brings about.
        RecordingViewController::viewDidLoad();
        container = new QWidget(view());
        container->setGeometry(0, 100, 390, 300);
        container->show();
        if (child) embed();
    }
};

} // namespace

// Pins down that loading and appearing are separate steps: the log holds one entry after the root
// is set and three after the window shows.
TEST(Lifecycle, RootLoadsThenAppearsWhenTheWindowShows)
{
    KitScope scope;
    auto log = std::make_shared<QStringList>();
    auto root = RecordingViewController::make("root", log);
    scope.window().setRootViewController(root);
    EXPECT_EQ(*log, QStringList{"root.viewDidLoad"}) << "setting the root loads it but it appears only with the window";
    scope.window().makeKeyAndVisible();
    EXPECT_EQ(*log, (QStringList{"root.viewDidLoad", "root.viewWillAppear", "root.viewDidAppear"}));
    EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::Appeared);
    EXPECT_EQ(root->window(), &scope.window());

    scope.window().resize(430, 900);
    EXPECT_EQ(root->lastLaidOutSize, QSize(430, 900)) << "the root fills the window and lays out with it";
}

TEST(Lifecycle, EmbeddedChildFollowsItsParentAndLeavesWithItsView)
{
    KitScope scope;
    auto log = std::make_shared<QStringList>();
    auto parent = std::make_shared<ParentController>("parent", log);
    parent->child = RecordingViewController::make("child", log);
    scope.show(parent);
    // Each phase runs parent first, then child, and both will-calls precede both did-calls.
    EXPECT_EQ(*log, (QStringList{"parent.viewDidLoad", "child.viewDidLoad", "parent.viewWillAppear", "child.viewWillAppear",
                                 "parent.viewDidAppear", "child.viewDidAppear"}));
    EXPECT_EQ(parent->child->parentViewController(), parent.get());
    EXPECT_EQ(ViewController::owning(parent->child->view()), parent->child.get());
    EXPECT_EQ(ViewController::owning(parent->container), parent.get()) << "the responder chain ends at the nearest owner";

    log->clear();
    std::weak_ptr<ViewController> weakChild = parent->child;
    // Undoes `embed()` in the matching order: announce the move, take the view out, then drop the
    // link. Without a Qt parent the view no longer belongs to the container.
    parent->child->willMoveToParent(nullptr);
    parent->child->view()->setParent(nullptr);
    parent->child->removeFromParent();
    // Drops the last strong reference the test holds. `weakChild` only observes, so it can show
    // whether the parent still keeps one.
    parent->child.reset();
    EXPECT_EQ(*log, (QStringList{"child.viewWillDisappear", "child.viewDidDisappear"}));
    EXPECT_TRUE(weakChild.expired()) << "a child nobody holds goes away once removed";
}

TEST(Lifecycle, ChildAddedToAScreenOnDisplayAppearsAtOnce)
{
    KitScope scope;
    auto log = std::make_shared<QStringList>();
    auto parent = std::make_shared<ParentController>("parent", log);
    scope.show(parent);
    log->clear();
    parent->child = RecordingViewController::make("late", log);
    // The parent has already appeared and its own calls were cleared from the log, so the child
    // goes through load, will and did within this one call.
    parent->embed();
    EXPECT_EQ(*log, (QStringList{"late.viewDidLoad", "late.viewWillAppear", "late.viewDidAppear"}));
}

TEST(Lifecycle, PushAndPopCallTheLeavingScreenFirstAndReleaseThePoppedOne)
{
    KitScope scope(/*animations=*/true);
    auto log = std::make_shared<QStringList>();
    auto a = RecordingViewController::make("A", log);
    auto nav = std::make_shared<NavigationController>(a);
    scope.show(nav);
    log->clear();

    auto b = RecordingViewController::make("B", log);
    std::weak_ptr<ViewController> weakB = b;
    // Moving `b` gives up the test's own reference, so `weakB` later tells whether the navigation
    // side has let go.
    nav->pushViewController(std::move(b), true);
    EXPECT_EQ(*log, (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"}))
        << "the did-calls wait for the transition";
    EXPECT_TRUE(nav->isTransitioning());
    scope.advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(*log, (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear"}));
    // A lies under B and is not listed. Both screens share a class name, so the check on
    // `topViewController()` below is what tells them apart.
    EXPECT_EQ(KitDriver::controllerStack(&scope.window()),
              (QStringList{"ornivel::NavigationController", "ornivel::test::RecordingViewController"}));
    EXPECT_EQ(nav->topViewController(), weakB.lock().get());

    log->clear();
    // `popped` keeps B alive through the transition, so its parent can still be checked
    // afterwards.
    auto popped = nav->popViewController(true);
    EXPECT_EQ(popped.get(), weakB.lock().get());
    EXPECT_EQ(nav->viewControllers().size(), 1) << "the stack changes at once";
    scope.advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(*log, (QStringList{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_EQ(popped->parentViewController(), nullptr);
    popped.reset();
    // Polls rather than checking at once, since the release may need a further turn of the event
    // loop.
    EXPECT_TRUE(runUntil([&] { return weakB.expired(); })) << "let go once the event that popped it has returned";
}
