#include "app/launch/FirstFrame.h"
#include "tests/support/EventLoop.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

TEST(FirstFrame, WorkWaitsForTheFirstPaintedWindowOrTheFallback)
{
    QObject context;
    int ran = 0;
    FirstFrame::whenPainted(&context, [&] { ++ran; });
    spin(50);
    EXPECT_EQ(ran, 0) << "nothing painted yet";
    QWidget window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(runUntil([&] { return ran == 1; }, 900)) << "runs after the first paint, before the fallback";
    window.update();
    spin(50);
    EXPECT_EQ(ran, 1) << "once";

    // No window paints: the fallback runs it; a context that has gone drops it.
    QElapsedTimer clock;
    clock.start();
    FirstFrame::whenPainted(&context, [&] { ++ran; });
    auto gone = std::make_unique<QObject>();
    FirstFrame::whenPainted(gone.get(), [&] { ran += 100; });
    gone.reset();
    ASSERT_TRUE(runUntil([&] { return ran >= 2; }, 3000));
    EXPECT_GE(clock.elapsed(), FirstFrame::kFallbackMs - 50);
    spin(100);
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
