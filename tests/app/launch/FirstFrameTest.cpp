#include "app/launch/FirstFrame.h"
#include "platform/dispatch/ManualClockScope.h"
#include "platform/dispatch/ManualScheduler.h"
#include "tests/support/EventLoop.h"

#include <QEvent>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, int& paints) : m_paints(paints) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++m_paints;
        return false;
    }

private:
    int& m_paints;
};
} // namespace

TEST(FirstFrame, WorkWaitsForTheFirstPaintedWindowOrTheFallback)
{
    // The fallback is on the app's clock, which stands still here unless moved on: a run of the
    // work before it moves comes of the paint, however slow the machine.
    ManualClockScope clock;
    QObject context;
    int ran = 0;
    FirstFrame::whenPainted(&context, [&] { ++ran; });
    runPending();
    EXPECT_EQ(ran, 0) << "nothing painted yet";
    QWidget window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(runUntil([&] { return ran == 1; }, 60'000)) << "runs after the first paint";
    int paints = 0;
    PaintCounter counter(window, paints);
    window.update();
    ASSERT_TRUE(runUntil([&] { return paints > 0; }, 60'000));
    runPending();
    clock.clock().advance(FirstFrame::kFallbackMs / 1000.0 + 1);
    runPending();
    EXPECT_EQ(ran, 1) << "once";

    // No window paints: the fallback runs it; a context that has gone drops it.
    FirstFrame::whenPainted(&context, [&] { ++ran; });
    auto gone = std::make_unique<QObject>();
    FirstFrame::whenPainted(gone.get(), [&] { ran += 100; });
    gone.reset();
    clock.clock().advance(FirstFrame::kFallbackMs / 1000.0 - 0.05);
    runPending();
    EXPECT_EQ(ran, 1) << "not before the fallback";
    clock.clock().advance(0.1);
    runPending();
    EXPECT_EQ(ran, 2);
    clock.clock().advance(FirstFrame::kFallbackMs / 1000.0);
    runPending();
    EXPECT_EQ(ran, 2);
}

// A run that ends before any paint or the fallback (a quit at once) ends the waiting work with
// its context, not later or never.
TEST(FirstFrame, WorkEndsWithItsContext)
{
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = held;
    {
        QObject context;
        FirstFrame::whenPainted(&context, [held] { ++*held; });
        held.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired()) << "the waiter and its work end with the context";
}
