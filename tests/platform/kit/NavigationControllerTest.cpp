// The navigation stack and its bar.
#include "tests/platform/kit/RecordingViewController.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/base/BarMetrics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// Members are built in declaration order: `a` needs `log`, and `nav` needs `a`. `scope` comes
// first, so it is destroyed last, after the controllers.
struct Fixture {
    KitScope scope;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    std::shared_ptr<RecordingViewController> a = RecordingViewController::make("A", log);
    std::shared_ptr<NavigationController> nav = std::make_shared<NavigationController>(a);

    Fixture()
    {
        scope.show(nav);
        // Drops the calls from A's own loading and appearance, so a test's log starts with what
        // the test does.
        log->clear();
    }
    std::shared_ptr<RecordingViewController> make(const QString& name) { return RecordingViewController::make(name, log); }
};

// Counts the layout requests the whole application handles while it lives.
class LayoutRequestCounter : public QObject {
public:
    // A filter on the application object sees events for every receiver in its thread, not just
    // one widget. Qt removes it when the counter is destroyed.
    LayoutRequestCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest) ++count;
        // False passes the event on to its receiver. True would swallow it, and the layouts being
        // measured would not run.
        return false;
    }
};

// A screen whose layout pass moves one of its own subviews and says its size changed.
class RestlessScreen : public ViewController {
protected:
    void viewDidLoad() override { m_badge = new QWidget(view()); }
    // The geometry is the same on each pass, so nothing really changes after the first.
    // `updateGeometry()` may still post a layout request to the view, and a view that answered
    // each one with another pass would never come to rest.
    void viewDidLayoutSubviews() override
    {
        m_badge->setGeometry(8, 8, 20, 20);
        m_badge->updateGeometry();
    }

private:
    // Owned by the view through Qt parenting; the pointer turns null if the view deletes it.
    QPointer<QWidget> m_badge;
};

// A screen that takes itself off the stack from inside one of its own calls.
class SelfPoppingScreen : public ViewController {
public:
    // `then` runs after the pop while this member function is still on the stack. It is a
    // reference to the caller's object, so it does not depend on the screen for its own lifetime.
    void popSelf(const std::function<void()>& then)
    {
        navigationController()->popViewController(false);
        then();
    }
};
} // namespace

TEST(NavigationController, BackControlShowsOnPushedScreensAndPops)
{
    Fixture f;
    // The same button is checked before the push, after it and after the pop, so the pointer must
    // stay valid across stack changes.
    Button* back = f.nav->navigationBar()->backButton();
    EXPECT_FALSE(back->isVisible()) << "the root has no back control";
    f.nav->pushViewController(f.make("B"), false);
    EXPECT_TRUE(back->isVisible());
    ASSERT_TRUE(KitDriver::tap(&f.scope.window(), "backButton")) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(f.nav->topViewController(), f.a.get());
    EXPECT_FALSE(back->isVisible());
}

TEST(NavigationController, BarShowsTheTopScreensItemsAndTitle)
{
    Fixture f;
    auto b = f.make("B");
    int taps = 0;
    auto done = std::make_shared<BarButtonItem>(QStringLiteral("Done"), [&] { ++taps; });
    // `KitDriver::tap` below looks the item up by this name.
    done->setObjectName("doneItem");
    auto* custom = new QWidget;
    custom->setObjectName("customLeft");
    b->navigationItem()->setRightBarButtonItem(done);
    b->navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(custom));
    f.nav->pushViewController(b, false);

    auto* title = KitDriver::find<Label>(&f.scope.window(), "navigationTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "B") << "without a title of its own the item shows the screen's title";
    // Changed while B is on show, so the bar has to follow the item live and not just read it at
    // the push.
    b->navigationItem()->setTitle("Result");
    EXPECT_EQ(title->text(), "Result");
    EXPECT_FALSE(f.nav->navigationBar()->backButton()->isVisible()) << "left items take the back control's place";
    EXPECT_TRUE(KitDriver::tap(&f.scope.window(), "doneItem"));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(custom->isVisible());

    f.nav->popViewController(false);
    // `b` is still held here and keeps its item, so `custom` can be read after the pop and shown
    // again by the second push.
    EXPECT_FALSE(custom->isVisible());
    EXPECT_EQ(title->text(), "A");
    f.nav->pushViewController(b, false);
    EXPECT_TRUE(custom->isVisible()) << "an item's own view comes back with its screen";
}

TEST(NavigationController, SettingTheStackCallsOnlyTheScreensThatChange)
{
    Fixture f;
    auto b = f.make("B");
    auto c = f.make("C");
    // The top goes from A to C with B slipped in between. Only A and C get calls, and B stays
    // unloaded.
    f.nav->setViewControllers({f.a, b, c}, false);
    EXPECT_EQ(*f.log, (QStringList{"C.viewDidLoad", "A.viewWillDisappear", "C.viewWillAppear", "A.viewDidDisappear", "C.viewDidAppear"}))
        << "screens under the top are not loaded";
    EXPECT_FALSE(b->isViewLoaded());

    f.log->clear();
    const auto popped = f.nav->popToRootViewController(false);
    // The popped screens come back in stack order, lowest first, without the root.
    EXPECT_EQ(popped, (NavigationController::Stack{b, c}));
    EXPECT_EQ(*f.log, (QStringList{"C.viewWillDisappear", "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_EQ(b->parentViewController(), nullptr);

    f.log->clear();
    auto d = f.make("D");
    // The stack is one deep after the pop, so this replaces the root itself: {A} becomes {D}, and
    // A loses its parent.
    f.nav->replaceTopViewController(d, false);
    EXPECT_EQ(f.nav->viewControllers(), (NavigationController::Stack{d}));
    EXPECT_EQ(f.a->parentViewController(), nullptr);
    EXPECT_EQ(d->navigationController(), f.nav.get());
}

TEST(NavigationController, PushDuringATransitionFinishesItFirst)
{
    KitScope scope(/*animations=*/true);
    auto log = std::make_shared<QStringList>();
    auto nav = std::make_shared<NavigationController>(RecordingViewController::make("A", log));
    scope.show(nav);
    log->clear();
    nav->pushViewController(RecordingViewController::make("B", log), true);
    nav->pushViewController(RecordingViewController::make("C", log), true);
    // One duration is enough for two animated pushes, because the second push completes the first.
    // B's did-calls are therefore logged before C even loads.
    scope.advance(NavigationController::kTransitionDuration);
    EXPECT_EQ(*log, (QStringList{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "A.viewDidDisappear", "B.viewDidAppear",
                                 "C.viewDidLoad", "B.viewWillDisappear", "C.viewWillAppear", "B.viewDidDisappear", "C.viewDidAppear"}));
    EXPECT_EQ(nav->viewControllers().size(), 3);
}

TEST(NavigationController, HiddenBarGivesTheScreenTheWholeHeight)
{
    Fixture f;
    // A top inset of 47 and a bottom inset of 34. The bar takes up the top one, so the screen
    // below it sees 0 at the top and still 34 at the bottom.
    f.scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
    EXPECT_EQ(f.nav->navigationBar()->height(), BarMetrics::navigationBarHeight(47)) << "the bar extends over the top inset";
    EXPECT_EQ(f.a->view()->height(), 844 - BarMetrics::navigationBarHeight(47));
    EXPECT_EQ(f.a->safeAreaInsets(), QMargins(0, 0, 0, 34));
    f.nav->setNavigationBarHidden(true);
    EXPECT_FALSE(f.nav->navigationBar()->isVisible());
    // With the bar gone the screen gets all 844 of the height, and the top inset of 47 becomes its
    // own to respect.
    EXPECT_EQ(f.a->view()->height(), 844);
    EXPECT_EQ(f.a->safeAreaInsets(), QMargins(0, 47, 0, 34));
}

// Layout requests that keep causing new ones would leave an idle screen working forever. Each case
// provokes a layout, lets it settle, then expects silence.
TEST(NavigationController, AScreenAtRestAsksForNoLayout)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ViewController>()> make;
        // What happens to the screen once it is on show, before it is left alone.
        std::function<void(ViewController&)> touch;
    };
    const Case cases[] = {
        {"a navigation screen that shows its bar again, under a top inset",
         [] { return std::make_shared<NavigationController>(std::make_shared<ViewController>()); },
         [](ViewController& screen) {
             // The cast holds because `make` in the same case builds a `NavigationController`.
             auto& navigation = static_cast<NavigationController&>(screen);
             navigation.setNavigationBarHidden(true);
             navigation.setNavigationBarHidden(false);
         }},
        {"a screen whose layout pass touches its own subviews", [] { return std::make_shared<RestlessScreen>(); },
         [](ViewController& screen) { QCoreApplication::postEvent(screen.view(), new QEvent(QEvent::LayoutRequest)); }},
    };
    for (const Case& c : cases) {
        KitScope scope;
        scope.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        auto screen = c.make();
        scope.show(screen);
        c.touch(*screen);
        // These five turns absorb the layouts that showing and touching the screen rightly cause.
        // The counter is created only afterwards, so any request in the next 50 turns counts as a
        // failure.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        LayoutRequestCounter counter;
        for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(counter.count, 0) << c.name;
    }
}

TEST(NavigationController, AScreenThatPopsItselfWithoutAnimationOutlivesItsOwnCall)
{
    Fixture f;
    auto screen = std::make_shared<SelfPoppingScreen>();
    f.nav->pushViewController(screen, false);
    std::weak_ptr<ViewController> weak = screen;
    SelfPoppingScreen* raw = screen.get();
    // From here the test holds no strong reference. `raw` is usable only as long as the navigation
    // side keeps the screen, which is the very thing being tested.
    screen.reset();

    bool aliveAfterPop = false;
    // The check runs inside `popSelf`, after the pop has returned but before the screen's own
    // function has. If the pop released the screen at once, `weak` would already be expired here.
    raw->popSelf([&] { aliveAfterPop = !weak.expired(); });
    EXPECT_EQ(f.nav->topViewController(), f.a.get());
    EXPECT_TRUE(aliveAfterPop) << "still held while the call that popped it runs";
    EXPECT_TRUE(runUntil([&] { return weak.expired(); })) << "let go once that event has returned";
}
