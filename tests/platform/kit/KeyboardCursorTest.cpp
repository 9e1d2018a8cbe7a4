// The keyboard's cursor on a canvas: its steps are as long on screen at every zoom and stop at the
// content's edge, a zoomed content scrolls to keep the cursor in sight, Space held and moved drags once per step however the key repeats, a press held
// as the focus goes ends, and the ring shows only where the keyboard brought the focus.
#include "platform/kit/input/ArrowKeys.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/KeyboardCursor.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/ZoomableImageView.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Each test gets a fresh window with a 400 by 200 picture above a button. The cursor's three
// signals are recorded in the order they arrive, so a test drives keys and then reads the events,
// the points and the cursor's own position, which is in content coordinates and not in pixels of
// the screen.
class KeyboardCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto screen = std::make_shared<ViewController>();
        auto* column = new QVBoxLayout(screen->view());
        canvas = new ZoomableImageView(screen->view());
        // The size fixes the numbers the tests expect: the middle is (200, 100) and the far edges
        // are x = 400 and y = 200. A new QImage holds uninitialised pixels, hence the fill.
        QImage picture(400, 200, QImage::Format_RGB32);
        picture.fill(QColor(90, 120, 160));
        canvas->setImage(Image(picture));
        column->addWidget(canvas);
        // A second Tab stop, so that the focus has somewhere to go when it leaves the canvas.
        column->addWidget(new Button(QStringLiteral("Next"), screen->view()));
        cursor = new KeyboardCursor(canvas);
        // Each signal adds one entry to both lists. A test that clears only the events keeps the
        // earlier points, so after that only the last point can be matched to an event.
        QObject::connect(cursor, &KeyboardCursor::pressed, [this](const QPointF& at) { events << QStringLiteral("press"), points << at; });
        QObject::connect(cursor, &KeyboardCursor::dragged, [this](const QPointF& at) { events << QStringLiteral("drag"), points << at; });
        QObject::connect(cursor, &KeyboardCursor::released, [this](const QPointF& at) { events << QStringLiteral("release"), points << at; });
        scope.show(screen);
        scope.activate();
    }

    bool key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { return KitDriver::pressKey(&scope.window(), k, modifiers); }
    // The focus is checked before each press, so a canvas that already has it gets no Tab. The
    // limit of four turns a canvas that Tab can't reach into a failure instead of an endless loop.
    bool tabToCanvas()
    {
        for (int presses = 0; presses < 4 && QApplication::focusWidget() != canvas; ++presses)
            if (!key(Qt::Key_Tab)) return false;
        return QApplication::focusWidget() == canvas;
    }
    // Goes straight to the canvas, so a test can hold a key by sending its press without the
    // release, and can mark either one as a repeat.
    void send(QEvent::Type type, Qt::Key k, bool autoRepeat)
    {
        QKeyEvent event(type, k, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(canvas, &event);
    }
    // Both points are mapped with the zoom and scroll of the moment, so a scroll caused by the
    // step shifts both alike and leaves the length unchanged.
    double screenDistance(const QPointF& a, const QPointF& b) const
    {
        return QLineF(canvas->mapFromContent(a), canvas->mapFromContent(b)).length();
    }

    KitScope scope;
    ZoomableImageView* canvas = nullptr;
    KeyboardCursor* cursor = nullptr;
    QStringList events;
    QList<QPointF> points;
};

TEST_F(KeyboardCursorTest, StepsAreAsLongOnScreenAtEveryZoomAndStopAtTheEdge)
{
    ASSERT_TRUE(tabToCanvas()) << "Tab reaches the canvas";
    EXPECT_EQ(cursor->position(), QPointF(200, 100)) << "the middle of the content";
    for (const double zoom : {1.0, 2.5}) {
        SCOPED_TRACE(zoom);
        canvas->scrollModel().setZoomScale(canvas->fitScale() * zoom);
        const QPointF before = cursor->position();
        ASSERT_TRUE(key(Qt::Key_Right));
        EXPECT_NEAR(screenDistance(before, cursor->position()), ArrowKeys::kStep, 1e-6);
        const QPointF small = cursor->position();
        ASSERT_TRUE(key(Qt::Key_Down, Qt::ShiftModifier));
        EXPECT_NEAR(screenDistance(small, cursor->position()), ArrowKeys::kLargeStep, 1e-6);
        // Undoes the large step down, so the next zoom starts from the middle row again with room
        // below it.
        ASSERT_TRUE(key(Qt::Key_Up, Qt::ShiftModifier));
    }
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(key(Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_EQ(cursor->position().x(), 0) << "no further than the content's edge";
    EXPECT_TRUE(events.isEmpty()) << "moving alone presses nothing";
    const QPointF resting = cursor->position();
    ASSERT_TRUE(key(Qt::Key_Right, Qt::ControlModifier));
    EXPECT_EQ(cursor->position(), resting) << "a cursor has no size for Ctrl to change";
}

// Zoomed in, the content scrolls along with the cursor as far as it goes, so the cursor stays
// in sight up to the content's edge.
TEST_F(KeyboardCursorTest, AZoomedContentScrollsToKeepTheCursorInSight)
{
    ASSERT_TRUE(tabToCanvas());
    canvas->scrollModel().setZoomScale(canvas->fitScale() * 3);
    // Widened by a hair, because a cursor on the content's edge can map onto the view's border and
    // rounding may put it just outside.
    const QRectF view = QRectF(canvas->rect()).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    // Read after zooming, so that a later difference comes from the steps and not from the zoom.
    const QPointF offset = canvas->scrollModel().contentOffset();
    struct Way {
        Qt::Key key;
        std::function<bool(const QPointF&)> atEdge;
    };
    // The order leads round the content: from (200, 100) to (400, 100), (400, 200), (0, 200) and
    // last (0, 0).
    const QList<Way> ways = {{Qt::Key_Right, [](const QPointF& p) { return p.x() == 400; }},
                             {Qt::Key_Down, [](const QPointF& p) { return p.y() == 200; }},
                             {Qt::Key_Left, [](const QPointF& p) { return p.x() == 0; }},
                             {Qt::Key_Up, [](const QPointF& p) { return p.y() == 0; }}};
    for (const Way& way : ways) {
        // The count is fixed, so steps left over after the edge is reached also check that the
        // cursor stays there and in sight.
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(key(way.key, Qt::ShiftModifier));
            ASSERT_TRUE(view.contains(canvas->mapFromContent(cursor->position()))) << way.key << " step " << i;
        }
        EXPECT_TRUE(way.atEdge(cursor->position())) << way.key << ": the whole content is reached";
    }
    EXPECT_NE(canvas->scrollModel().contentOffset(), offset) << "by scrolling it";
}

// The repeat's release and press must add no events: taken as real ones, they would end the drag
// and start another before the arrow key moves anything.
TEST_F(KeyboardCursorTest, SpaceHeldDragsOncePerStepAndEndsWhenReleasedOrWhenTheFocusGoes)
{
    ASSERT_TRUE(tabToCanvas());
    send(QEvent::KeyPress, Qt::Key_Space, false);
    send(QEvent::KeyRelease, Qt::Key_Space, true); // the key repeating, as X11 sends it
    send(QEvent::KeyPress, Qt::Key_Space, true);
    ASSERT_TRUE(key(Qt::Key_Right));
    send(QEvent::KeyRelease, Qt::Key_Space, false);
    EXPECT_EQ(events, (QStringList{"press", "drag", "release"}));
    EXPECT_EQ(points.last(), cursor->position()) << "released where it stands";

    events.clear();
    ASSERT_TRUE(key(Qt::Key_Return));
    EXPECT_EQ(events, (QStringList{"press", "release"})) << "Return is a press and its release at once";

    events.clear();
    // No release is sent for this press, so the one recorded can only come from the focus leaving.
    send(QEvent::KeyPress, Qt::Key_Space, false);
    ASSERT_TRUE(key(Qt::Key_Tab));
    EXPECT_NE(QApplication::focusWidget(), canvas);
    EXPECT_EQ(events, (QStringList{"press", "release"})) << "the focus going ends the press";
}

TEST_F(KeyboardCursorTest, TheRingShowsWhereTheKeyboardBroughtTheFocusAndNotAfterAClick)
{
    // The baseline must be taken without the focus, as the later pictures are compared with it
    // pixel for pixel.
    canvas->clearFocus();
    const QImage plain = canvas->grab().toImage();
    ASSERT_TRUE(tabToCanvas());
    const QImage ringed = canvas->grab().toImage();
    EXPECT_NE(ringed, plain) << "the ring is drawn";
    ASSERT_TRUE(KitDriver::tapAt(canvas, QPointF(canvas->width() / 2.0, canvas->height() / 2.0)));
    // The canvas still has the focus, so the missing ring is due to the click and not to a lost
    // focus.
    EXPECT_EQ(QApplication::focusWidget(), canvas);
    EXPECT_EQ(canvas->grab().toImage(), plain) << "a click shows the mouse's own pointer";
    ASSERT_TRUE(key(Qt::Key_Left));
    EXPECT_NE(canvas->grab().toImage(), plain) << "a key brings the ring back";
}

} // namespace
