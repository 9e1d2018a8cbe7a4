/*
 * Drives the scroll model directly, without a view, through drags, flicks, paging, pinches and
 * animated moves, and checks both the resulting offsets and the order of delegate calls.
 * Animations run on a manual clock, so after a release nothing moves until the test advances the
 * scope, and the end state can then be compared at once. Offsets are in scaled content points and
 * run opposite to the finger: dragging by -100 raises the offset by 100.
 */
#include "platform/kit/views/ScrollModel.h"
#include "tests/support/KitScope.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Records the order of the delegate calls.
struct Recorder : ScrollViewDelegate {
    QStringList calls;
    // Optional. When set, it may rewrite the offset at which the model is about to come to rest;
    // when empty, the model's own target stands.
    std::function<void(QPointF&)> retarget;
    void scrollViewWillBeginDragging(ScrollModel&) override { calls << "willBeginDragging"; }
    void scrollViewWillEndDragging(ScrollModel&, const QPointF&, QPointF& target) override
    {
        calls << "willEndDragging";
        if (retarget) retarget(target);
    }
    void scrollViewDidEndDragging(ScrollModel&, bool decelerate) override
    {
        // Records the flag in the name, so that the lists show whether a release went on into
        // deceleration.
        calls << (decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollModel&) override { calls << "willBeginDecelerating"; }
    void scrollViewDidEndDecelerating(ScrollModel&) override { calls << "didEndDecelerating"; }
    void scrollViewDidEndScrollingAnimation(ScrollModel&) override { calls << "didEndScrollingAnimation"; }
    void scrollViewWillBeginZooming(ScrollModel&) override { calls << "willBeginZooming"; }
    void scrollViewDidEndZooming(ScrollModel&, double) override { calls << "didEndZooming"; }
};

// Animations on, driven by the manual clock.
class ScrollModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setDelegate(&recorder);
    }

    // Declared first so that the manual clock is in place before the model is built and outlives
    // it.
    test::KitScope scope{true};
    ScrollModel model;
    Recorder recorder;
};

} // namespace

// The lowest offset is minus the inset and the highest is content + inset - bounds. Here 335 + 20
// - 375 = -20 and 167.5 + 216.25 - 600 = -216.25, so both ends meet and any offset is clamped to
// that one point.
TEST_F(ScrollModelTest, OffsetRangeFollowsContentInsetsAndBounds)
{
    model.setBoundsSize(QSizeF(375, 600));
    model.setContentSize(QSizeF(335, 167.5));
    model.setContentInset(QMarginsF(20, 216.25, 20, 216.25));
    // Content that exactly fits between the insets can only sit at -inset.
    EXPECT_EQ(model.minimumContentOffset(), QPointF(-20, -216.25));
    EXPECT_EQ(model.maximumContentOffset(), QPointF(-20, -216.25));
    EXPECT_EQ(model.clamped(QPointF(40, 0)), QPointF(-20, -216.25));
    EXPECT_FALSE(model.canScrollHorizontally());

    model.setContentSize(QSizeF(1000, 2000));
    EXPECT_EQ(model.maximumContentOffset(), QPointF(1000 + 20 - 375, 2000 + 216.25 - 600));
    EXPECT_TRUE(model.canScrollVertically());
}

TEST_F(ScrollModelTest, ZoomKeepsTheAnchoredContentPointAndScalesTheContent)
{
    model.setBoundsSize(QSizeF(300, 300));
    model.setZoomingContentSize(QSizeF(600, 400));
    model.setMinimumZoomScale(0.5);
    model.setMaximumZoomScale(4);

    struct Case {
        double scale;
        QSizeF content;
        QPointF offset;
    };
    // Each zoom is about the middle of the view, then clamped into the content.
    const QList<Case> cases = {
        {0.5, {300, 200}, {0, 0}},
        {1.0, {600, 400}, {150, 100}},
        {2.0, {1200, 800}, {450, 350}},
        {8.0, {2400, 1600}, {1050, 850}}, // above the maximum: 4
    };
    model.setZoomScale(0.5);
    // The cases build on each other, so their order matters. From 0.5 to 1 the middle, 150, moves
    // to 300 and the offset becomes 150; y is then cut to 400 - 300 = 100. From 1 to 2 it is (150
    // + 150) * 2 - 150 = 450 across and (100 + 150) * 2 - 150 = 350 down.
    for (const Case& c : cases) {
        model.setZoomScale(c.scale);
        EXPECT_EQ(model.contentSize(), c.content) << c.scale;
        EXPECT_EQ(model.contentOffset(), c.offset) << c.scale;
    }
    EXPECT_EQ(model.zoomScale(), 4);

    // A content point mapped to the view and back lands where it started, at any zoom and offset.
    model.setContentOffset(QPointF(-13.5, 41.25));
    for (const QPointF p : {QPointF(0, 0), QPointF(123.4, 56.7), QPointF(600, 400)}) {
        const QPointF view = model.mapToView(p);
        EXPECT_NEAR(model.mapFromView(view).x(), p.x(), 1e-9);
        EXPECT_NEAR(model.mapFromView(view).y(), p.y(), 1e-9);
        EXPECT_EQ(model.contentTransform().map(p), view);
    }
}

// Past an edge the content follows the finger at half speed, so 40 of drag shows as 20.
TEST_F(ScrollModelTest, DragPastTheEdgeStretchesThenBouncesBack)
{
    model.setBoundsSize(QSizeF(100, 100));
    model.setContentSize(QSizeF(100, 300));
    model.beginDragging();
    model.dragBy(QPointF(0, 40)); // pulling down at the top
    EXPECT_EQ(model.contentOffset(), QPointF(0, -20));
    // Dragging back the same 40 lands exactly on 0, which means the stretch is worked out from the
    // finger's whole travel; subtracting from the shown -20 would give 20.
    model.dragBy(QPointF(0, -40));
    EXPECT_EQ(model.contentOffset(), QPointF(0, 0));
    model.dragBy(QPointF(30, 30)); // no horizontal room: x stays
    EXPECT_EQ(model.contentOffset().x(), 0);
    // The last drag left y stretched, so even a release without speed has to decelerate back to
    // the edge.
    model.endDragging(QPointF());
    EXPECT_TRUE(model.isDecelerating());
    scope.advance(1.0);
    EXPECT_EQ(model.contentOffset(), QPointF(0, 0));
    EXPECT_EQ(recorder.calls, (QStringList{"willBeginDragging", "willEndDragging", "didEndDragging(decelerate)",
                                           "willBeginDecelerating", "didEndDecelerating"}));

    recorder.calls.clear();
    // Without bouncing the drag stops at the edge. Nothing is left to settle on release, so no
    // deceleration calls follow.
    model.setBounces(false);
    model.beginDragging();
    model.dragBy(QPointF(0, 40));
    EXPECT_EQ(model.contentOffset(), QPointF(0, 0));
    model.endDragging(QPointF());
    EXPECT_EQ(recorder.calls, (QStringList{"willBeginDragging", "willEndDragging", "didEndDragging"}));
}

TEST_F(ScrollModelTest, FlickDeceleratesToTheProjectedOffsetUnlessTheDelegateRetargets)
{
    model.setBoundsSize(QSizeF(100, 100));
    model.setContentSize(QSizeF(100, 5000));
    model.beginDragging();
    model.dragBy(QPointF(0, -100));
    model.endDragging(QPointF(0, -1000)); // finger up: content moves on downwards
    scope.advance(1.0);
    // The drag gives 100, and a speed of 1000 points per second carries on for 1000 / 1000 * 0.998
    // / 0.002 = 499, ending at 599.
    EXPECT_NEAR(model.contentOffset().y(), 100 + 1000 * 0.998 / 0.002 / 1000, 1e-6);

    // The new target lies behind the current offset and against the flick, yet the model must come
    // to rest on it.
    recorder.retarget = [](QPointF& target) { target = QPointF(0, 250); };
    model.beginDragging();
    model.dragBy(QPointF(0, -10));
    model.endDragging(QPointF(0, -1000));
    scope.advance(1.0);
    EXPECT_EQ(model.contentOffset(), QPointF(0, 250));
}

// A page is as wide as the bounds, 200. Released without speed, 90 is under half a page and goes
// back, while 110 is over and goes on. With speed the direction decides: 30 of drag is enough to
// turn the page at -800, and 800 returns to the start.
TEST_F(ScrollModelTest, PagingSettlesOnPagesAndAFlickMovesOnePage)
{
    model.setBoundsSize(QSizeF(200, 100));
    model.setContentSize(QSizeF(1000, 100));
    model.setPagingEnabled(true);
    struct Case {
        double drag, velocity, expected;
    };
    const QList<Case> cases = {{-90, 0, 0}, {-110, 0, 200}, {-30, -800, 200}, {-30, 800, 0}};
    for (const Case& c : cases) {
        // Each case starts again from the first page, since the previous one may have ended on the
        // second.
        model.setContentOffset(QPointF(0, 0));
        model.beginDragging();
        model.dragBy(QPointF(c.drag, 0));
        model.endDragging(QPointF(c.velocity, 0));
        scope.advance(1.0);
        EXPECT_EQ(model.contentOffset().x(), c.expected) << c.drag << " " << c.velocity;
    }
}

TEST_F(ScrollModelTest, PinchPastTheLimitsSettlesBackWithinThem)
{
    model.setBoundsSize(QSizeF(200, 200));
    model.setZoomingContentSize(QSizeF(200, 200));
    model.setMinimumZoomScale(1);
    model.setMaximumZoomScale(3);
    model.beginZooming();
    model.zoomBy(9, QPointF(100, 100)); // 9x asked: stretches beyond 3
    EXPECT_GT(model.zoomScale(), 3);
    EXPECT_LT(model.zoomScale(), 9);
    model.endZooming();
    scope.advance(1.0);
    // At scale 3 the content is 600 wide and its middle, 300, belongs at view position 100, hence
    // the offset of 200.
    EXPECT_DOUBLE_EQ(model.zoomScale(), 3);
    EXPECT_EQ(model.contentOffset(), QPointF(200, 200)); // the middle stayed in the middle
    EXPECT_EQ(recorder.calls, (QStringList{"willBeginZooming", "didEndZooming"}));

    model.setBouncesZoom(false);
    model.beginZooming();
    // 3 * 0.1 would be 0.3; with zoom bouncing off it stops at the minimum of 1 during the pinch
    // itself. The content then just fills the view, which leaves 0, 0 as the sole offset.
    model.zoomBy(0.1, QPointF(0, 0));
    EXPECT_EQ(model.zoomScale(), 1);
    model.endZooming();
    scope.advance(1.0);
    EXPECT_EQ(model.contentOffset(), QPointF(0, 0));
}

// Halfway through, the offset need only lie between start and end, so the test does not depend on
// the easing curve. The second advance runs past the end: the offset must stop exactly at 300 and
// the end be reported once, with no drag or deceleration calls.
TEST_F(ScrollModelTest, AnimatedOffsetReportsItsEnd)
{
    model.setBoundsSize(QSizeF(100, 100));
    model.setContentSize(QSizeF(100, 1000));
    model.setContentOffset(QPointF(0, 300), true);
    scope.advance(ScrollModel::kAnimationDuration / 2);
    EXPECT_GT(model.contentOffset().y(), 0);
    EXPECT_LT(model.contentOffset().y(), 300);
    scope.advance(ScrollModel::kAnimationDuration);
    EXPECT_EQ(model.contentOffset(), QPointF(0, 300));
    EXPECT_EQ(recorder.calls, QStringList{"didEndScrollingAnimation"});
}
