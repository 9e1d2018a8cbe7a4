/*
 * Plays taps, drags, wheel turns, touches, key presses and context menu requests on a shown widget
 * and compares what the gesture recognizers report with the expected sequence. As a rule a test
 * attaches recognizers to a view, has track() write their states into a list, plays the gesture
 * through KitDriver and then reads the list and the recognizer. Waiting is done on the fixture's
 * manual clock, which a test advances itself or hands to the driver, so press durations, tap
 * intervals and wheel pauses need no real time. Where recognizers compete, a delegate or a failure
 * requirement settles which of them reports, and the lists must be cleared between gestures
 * because they keep growing.
 */
#include "platform/dispatch/ManualClockScope.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/input/PanGestureRecognizer.h"
#include "platform/kit/input/PinchGestureRecognizer.h"
#include "platform/kit/input/RotationGestureRecognizer.h"
#include "platform/kit/input/SwipeGestureRecognizer.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "tests/support/KitDriver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineF>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace ornivel;
using ornivel::test::KitDriver;

namespace {

// The states a recognizer reported through its action, in order.
QStringList& track(GestureRecognizer* recognizer, QStringList& log)
{
    // The action keeps a reference to the list, so the list has to outlive the last report of the
    // recognizer. Reports are appended, which lets one list cover several gestures.
    recognizer->addAction([&log](GestureRecognizer& r) {
        // Indexed by the numeric value of the state, so the order here must match the order of the
        // GestureState values. A state added in the middle would shift the names, and a seventh
        // would read past the end.
        static const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
        log << QString::fromLatin1(names[int(r.state())]);
    });
    return log;
}

// Drops an entry equal to the one before it, so a test need not know how many moves a gesture was
// split into. For example began, changed, changed, ended becomes began, changed, ended, while a
// second gesture in the same list keeps its own began and ended. An empty list stays empty.
QStringList squeezed(const QStringList& states)
{
    QStringList out;
    for (const QString& s : states)
        if (out.isEmpty() || out.last() != s) out << s;
    return out;
}

// Members are built in the order they are declared and destroyed in reverse. The manual clock is
// therefore in place before the view exists, and still there while the view and its children are
// taken down.
class GestureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The points used on this view lie within 300 by 300, so a new gesture that goes further
        // needs a larger view.
        view.resize(300, 300);
        view.show();
    }

    ManualClockScope clock;
    QWidget view;
};

// A delegate whose answers are plain fields, read anew at each question. A test can change them
// between two gestures without setting the delegate again. The defaults let a recognizer begin and
// receive, but not work together with another.
struct Steer : GestureRecognizerDelegate {
    bool begin = true;
    bool receive = true;
    bool together = false;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool gestureRecognizerShouldReceive(GestureRecognizer&, const QPointF&) override { return receive; }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return together; }
};

} // namespace

TEST_F(GestureTest, TapIsRecognisedOnReleaseAndFailsWhenTheFingerMoves)
{
    auto* tap = new TapGestureRecognizer(&view);
    QStringList log;
    track(tap, log);
    ASSERT_TRUE(KitDriver::tapAt(&view, QPointF(40, 50)));
    // A tap has no began or changed: one ended is the whole report. By the time the driver
    // returns, the state is already back at Possible, so the list is the place to see that the tap
    // happened, while the location is still readable.
    EXPECT_EQ(log, QStringList{"ended"});
    EXPECT_EQ(tap->location(), QPointF(40, 50));
    EXPECT_EQ(tap->state(), GestureState::Possible);

    log.clear();
    // Forty points of movement are too many for a tap. The failure is silent: the action is not
    // called, so the list stays empty instead of holding "failed".
    KitDriver::drag(&view, QPointF(40, 50), QPointF(80, 50));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(tap->state(), GestureState::Possible); // ready again once the fingers are up
}

TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail)
{
    auto* single = new TapGestureRecognizer(&view, 1);
    auto* twice = new TapGestureRecognizer(&view, 2);
    // Holds the single tap back until the double tap has failed. Without it the first touch of a
    // double tap would be free to report a single tap at once.
    single->requireToFail(twice);
    QStringList singles, doubles;
    track(single, singles);
    track(twice, doubles);

    KitDriver::doubleTapAt(&view, QPointF(100, 100));
    EXPECT_EQ(doubles, QStringList{"ended"});
    // Gives a held-back single tap ample time to come out, so the empty list below means that it
    // was dropped, not merely delayed.
    clock.clock().advance(1.0);
    EXPECT_TRUE(singles.isEmpty());

    doubles.clear();
    KitDriver::tapAt(&view, QPointF(100, 100));
    EXPECT_TRUE(singles.isEmpty()); // still waiting for a second tap
    // Steps just past the limit by using the constant itself, so the check still holds if the
    // interval is changed. The double tap fails at that moment and releases the single tap.
    clock.clock().advance(TapGestureRecognizer::kMaximumTapInterval + 0.01);
    EXPECT_EQ(singles, QStringList{"ended"});
    EXPECT_TRUE(doubles.isEmpty());

    // A second tap too late starts over: two singles, no double.
    singles.clear();
    KitDriver::tapAt(&view, QPointF(100, 100));
    // This pause must be longer than the tap interval: it lets the first tap come out as a single
    // before the second one starts. The same pause after the second tap releases that one, which
    // makes two entries.
    clock.clock().advance(0.5);
    KitDriver::tapAt(&view, QPointF(100, 100));
    clock.clock().advance(0.5);
    EXPECT_EQ(singles, (QStringList{"ended", "ended"}));
    EXPECT_TRUE(doubles.isEmpty());
}

TEST_F(GestureTest, LongPressBeginsAfterItsDurationAndFollowsTheFinger)
{
    auto* press = new LongPressGestureRecognizer(&view);
    QStringList log;
    track(press, log);
    // The driver gets the clock so that it can let 0.4 s pass between press and release. That is
    // short of the default duration, which the 0.5 s hold below does reach.
    KitDriver::longPress(&view, QPointF(10, 10), 0.4, clock.clock());
    EXPECT_TRUE(log.isEmpty()); // lifted too early

    // Held long enough, then moved and lifted.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton, {});
    // The events are sent by hand because the test has to look at the list while the button is
    // still down, between the press and the first move.
    QCoreApplication::sendEvent(&view, &down);
    clock.clock().advance(0.5);
    EXPECT_EQ(log, QStringList{"began"});
    // Qt names the button that changed and then the buttons held. A move changes none but holds
    // the left one; the release below is the other way round. With no held button the move would
    // be a hover, not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 10), view.mapToGlobal(QPointF(60, 10)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(60, 10), view.mapToGlobal(QPointF(60, 10)), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&view, &up);
    EXPECT_EQ(squeezed(log), (QStringList{"began", "changed", "ended"}));
    EXPECT_EQ(press->location(), QPointF(60, 10));
}

TEST_F(GestureTest, LongPressOfNoDurationBeginsAtTouchDownAndMovementBeforeFails)
{
    // With a duration of 0 the press begins without the clock being advanced, so even a quick tap
    // gives both began and ended.
    auto* immediate = new LongPressGestureRecognizer(&view, 0);
    QStringList log;
    track(immediate, log);
    KitDriver::tapAt(&view, QPointF(5, 5));
    EXPECT_EQ(log, (QStringList{"began", "ended"}));

    // A second widget keeps the immediate recognizer above out of this gesture.
    QWidget other;
    other.resize(100, 100);
    other.show();
    auto* slow = new LongPressGestureRecognizer(&other, 1.0);
    QStringList slowLog;
    track(slow, slowLog);
    // The drag covers 40 points in 0.4 s, before the 1.0 s duration is up. The 2 s added
    // afterwards would make a recognizer that was still waiting begin, so the empty list shows
    // that the movement made it fail.
    KitDriver::drag(&other, QPointF(10, 10), QPointF(50, 10), 4, &clock.clock(), 0.4);
    clock.clock().advance(2);
    EXPECT_TRUE(slowLog.isEmpty());
}

TEST_F(GestureTest, AContextMenuRequestIsALongPressWhereItWasAskedFor)
{
    // A control with a label inside: the request reaches the label first and travels up.
    auto* control = new QWidget(&view);
    control->setGeometry(20, 20, 120, 40);
    auto* label = new QLabel(QStringLiteral("Variate"), control);
    // The label covers the left half of the control, so the right-click at (30, 10) lands on the
    // label and not on the control's own area.
    label->setGeometry(0, 0, 60, 40);
    control->show();
    auto* press = new LongPressGestureRecognizer(control);
    QStringList log;
    track(press, log);
    // The centre is taken from a QRectF, which gives (60, 20) for the 120 by 40 control.
    // QRect::center() counts in whole pixels from the last column and row and would give (59, 19).
    const QPointF middle = QRectF(control->rect()).center();
    const struct Way {
        const char* name;
        std::function<void()> ask;
        QPointF at;
    } ways[] = {
        {"right-click", [&] { KitDriver::rightClickAt(control, QPointF(30, 10)); }, QPointF(30, 10)},
        {"Menu key", [&] { QTest::keyClick(control, Qt::Key_Menu); }, middle},
        {"Shift+F10", [&] { QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier); }, middle},
    };
    for (const Way& way : ways) {
        log.clear();
        way.ask();
        // One request gives a complete press, began and ended, with no time passing on the clock.
        // The recognizer must not be left in a begun state, or the next way in the table would not
        // start from Possible.
        EXPECT_EQ(log, (QStringList{"began", "ended"})) << way.name;
        // Allows one point of difference, since a position that goes through whole pixels may be
        // rounded.
        EXPECT_LE(QLineF(press->location(), way.at).length(), 1.0) << way.name;
        EXPECT_EQ(press->state(), GestureState::Possible) << way.name << ": ready for the next";
    }

    // F10 alone and Shift with another key are no request; and the platform's own event for the
    // Menu key is dropped, since the key that comes with it makes one already.
    log.clear();
    QTest::keyClick(control, Qt::Key_F10);
    QTest::keyClick(control, Qt::Key_F9, Qt::ShiftModifier);
    QContextMenuEvent platform(QContextMenuEvent::Keyboard, middle.toPoint(), control->mapToGlobal(middle.toPoint()));
    // Marks the event as coming from the window system. It then has to go through notify(),
    // because QCoreApplication::sendEvent() clears that mark and the event would look like one
    // made by the program.
    QSpontaneKeyEvent::setSpontaneous(&platform);
    qApp->notify(control, &platform);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GestureTest, ARecognizerThatCannotBeginLeavesTheContextMenuToTheViewsAroundIt)
{
    auto* outer = new LongPressGestureRecognizer(&view);
    QStringList outerLog;
    track(outer, outerLog);
    auto* control = new QWidget(&view);
    control->setGeometry(20, 20, 100, 40);
    control->show();

    Steer refuses;
    // Only the answer to receiving is turned off; beginning stays allowed, so a refusal in that
    // case comes from this field alone.
    refuses.receive = false;
    const struct Case {
        const char* name;
        std::function<void(LongPressGestureRecognizer&)> set;
    } cases[] = {
        // One that begins at touch-down drives a drag, and has nothing to open.
        {"no duration", [](LongPressGestureRecognizer& r) { r.setMinimumPressDuration(0); }},
        {"disabled", [](LongPressGestureRecognizer& r) { r.setEnabled(false); }},
        {"refused by its delegate", [&](LongPressGestureRecognizer& r) { r.setDelegate(&refuses); }},
    };
    for (const Case& c : cases) {
        auto* inner = new LongPressGestureRecognizer(control);
        QStringList innerLog;
        track(inner, innerLog);
        c.set(*inner);
        outerLog.clear();
        KitDriver::rightClickAt(control, QPointF(10, 10));
        EXPECT_TRUE(innerLog.isEmpty()) << c.name;
        EXPECT_EQ(outerLog, (QStringList{"began", "ended"})) << c.name;
        // The outer recognizer reports in the coordinates of its own view: the control stands at
        // (20, 20) and is clicked at (10, 10), which makes (30, 30).
        EXPECT_EQ(outer->location(), QPointF(30, 30)) << c.name;
        // Removed before the next case, so that the control carries one inner recognizer at a
        // time, and before the list that its action refers to goes out of scope.
        delete inner;
    }
}

TEST_F(GestureTest, PanReportsTranslationAndVelocity)
{
    auto* pan = new PanGestureRecognizer(&view);
    QStringList log;
    QList<QPointF> translations;
    QPointF velocity;
    track(pan, log);
    // Runs beside the action that track() added. It copies the values at each report, so the first
    // translation can still be checked after the gesture has ended.
    pan->addAction([&](GestureRecognizer&) {
        translations << pan->translation();
        velocity = pan->velocity();
    });
    // Ten steps of 10 points spread over 0.2 s: the first report is at (10, 0), and 100 points in
    // 0.2 s make the 500 points a second expected below.
    KitDriver::drag(&view, QPointF(100, 100), QPointF(200, 100), 10, &clock.clock(), 0.2);
    EXPECT_EQ(squeezed(log), (QStringList{"began", "changed", "ended"}));
    EXPECT_EQ(translations.first(), QPointF(10, 0)); // begins after the hysteresis, counting from the press
    EXPECT_EQ(translations.last(), QPointF(100, 0));
    EXPECT_NEAR(velocity.x(), 500, 1);

    // setTranslation moves the origin: later movement counts from there.
    log.clear();
    // The actions added earlier stay in place, so translations are still collected. The drag below
    // goes down 60 points in steps of 10: the pan begins at 10, the origin moves there, and the
    // last report counts the remaining 50.
    pan->addAction([pan](GestureRecognizer&) {
        if (pan->state() == GestureState::Began) pan->setTranslation(QPointF());
    });
    translations.clear();
    KitDriver::drag(&view, QPointF(100, 100), QPointF(100, 160), 6);
    EXPECT_EQ(translations.last(), QPointF(0, 50));
}

TEST_F(GestureTest, WheelIsATwoFingerPanAndEndsAfterAPause)
{
    auto* pan = new PanGestureRecognizer(&view);
    QStringList log;
    track(pan, log);
    KitDriver::wheel(&view, QPointF(50, 50), QPoint(0, -120));
    KitDriver::wheel(&view, QPointF(50, 50), QPoint(0, -240));
    EXPECT_EQ(log, (QStringList{"began", "changed"}));
    EXPECT_EQ(pan->translation(), QPointF(0, -120));
    EXPECT_EQ(pan->numberOfTouches(), 2);
    // Nothing sent here says that the wheel has stopped, so the end comes from the clock: 0.3 s
    // without another wheel event closes the pan.
    clock.clock().advance(0.3);
    EXPECT_EQ(log.last(), "ended");

    // A pan that takes one finger only leaves the wheel alone.
    QWidget other;
    other.resize(100, 100);
    other.show();
    auto* single = new PanGestureRecognizer(&other);
    // The wheel counts as two touches, as checked above, so a maximum of one shuts it out.
    single->setMaximumNumberOfTouches(1);
    QStringList none;
    track(single, none);
    KitDriver::wheel(&other, QPointF(50, 50), QPoint(0, -120));
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(GestureTest, PinchWithCtrlWheelAndRotationWithCtrlShiftWheel)
{
    auto* pinch = new PinchGestureRecognizer(&view);
    auto* rotation = new RotationGestureRecognizer(&view);
    QStringList pinches, turns;
    track(pinch, pinches);
    track(rotation, turns);
    double scale = 0, turned = 0;
    pinch->addAction([&](GestureRecognizer&) { scale = pinch->scale(); });
    rotation->addAction([&](GestureRecognizer&) { turned = rotation->rotation(); });

    // A wheel step of 120 multiplies the scale by 1.1, so two steps give 1.1 * 1.1 = 1.21. The
    // scroll phase keeps both in one gesture until the ScrollEnd below, which moves nothing and
    // closes the pinch without a wait.
    KitDriver::wheel(&view, QPointF(120, 80), QPoint(0, 120), Qt::ControlModifier, Qt::ScrollUpdate);
    KitDriver::wheel(&view, QPointF(120, 80), QPoint(0, 120), Qt::ControlModifier, Qt::ScrollUpdate);
    EXPECT_NEAR(pinch->scale(), 1.21, 1e-9);
    EXPECT_EQ(pinch->location(), QPointF(120, 80));
    KitDriver::wheel(&view, QPointF(120, 80), QPoint(0, 0), Qt::ControlModifier, Qt::ScrollEnd);
    EXPECT_EQ(squeezed(pinches), (QStringList{"began", "changed", "ended"}));

    KitDriver::pinchWithWheel(&view, QPointF(10, 10), -1);
    // A new pinch starts from 1 again and not from the 1.21 of the last one; one step back divides
    // by 1.1, about 0.909.
    EXPECT_NEAR(scale, 1 / 1.1, 1e-9);

    KitDriver::wheel(&view, QPointF(50, 50), QPoint(0, -120), Qt::ControlModifier | Qt::ShiftModifier);
    // In Qt a wheel delta of 120 stands for 15 degrees, and pi / 12 is the same 15 degrees, here
    // with the sign turned round.
    EXPECT_NEAR(turned, M_PI / 12, 1e-9); // wheel towards the user turns clockwise
    clock.clock().advance(1);
    EXPECT_EQ(squeezed(turns), (QStringList{"began", "ended"}));
    // The first pinch left began, changed and ended, the second began and ended. Had the wheel
    // with Shift reached the pinch too, there would be more than five entries.
    EXPECT_EQ(squeezed(pinches).size(), 3 + 2); // the rotation left the pinch alone
}

TEST_F(GestureTest, TwoFingersPinchAndTurnOnATouchScreen)
{
    auto* pinch = new PinchGestureRecognizer(&view);
    auto* rotation = new RotationGestureRecognizer(&view);
    struct Together : GestureRecognizerDelegate {
        bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
    } together;
    pinch->setDelegate(&together);
    double lastScale = 0, lastTurn = 0;
    pinch->addAction([&](GestureRecognizer&) { lastScale = pinch->scale(); });
    rotation->addAction([&](GestureRecognizer&) { lastTurn = rotation->rotation(); });

    // Apart from 100 to 200 points.
    KitDriver::touchGesture(&view, {QPointF(100, 150), QPointF(200, 150)}, {QPointF(50, 150), QPointF(250, 150)});
    EXPECT_NEAR(lastScale, 2.0, 1e-6);

    // A quarter turn clockwise about the middle.
    KitDriver::touchGesture(&view, {QPointF(100, 150), QPointF(200, 150)}, {QPointF(150, 100), QPointF(150, 200)}, 12);
    // The line from the first finger to the second goes from (100, 0) to (0, 100). With y growing
    // downwards that is clockwise, so clockwise angles are positive. The fingers move in 12 steps
    // and the result may be off by 0.05.
    EXPECT_NEAR(lastTurn, M_PI / 2, 0.05);

    // Fingers that rest after them change nothing: the first two down pinch.
    lastScale = 0;
    // The third and fourth finger end where they started. The distance between the first two still
    // goes from 100 to 200, and the scale was set to 0 before, so the 2.0 has to come from this
    // gesture.
    KitDriver::touchGesture(&view, {QPointF(100, 150), QPointF(200, 150), QPointF(150, 280), QPointF(20, 20)},
                            {QPointF(50, 150), QPointF(250, 150), QPointF(150, 280), QPointF(20, 20)});
    EXPECT_NEAR(lastScale, 2.0, 1e-6);
}

TEST_F(GestureTest, SwipeInAnAllowedDirection)
{
    auto* left = new SwipeGestureRecognizer(&view, SwipeGestureRecognizer::Left);
    auto* right = new SwipeGestureRecognizer(&view, SwipeGestureRecognizer::Right);
    struct Together : GestureRecognizerDelegate {
        bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }
    } together;
    left->setDelegate(&together);
    QStringList lefts, rights;
    track(left, lefts);
    track(right, rights);
    // A hundred points to the left and ten down: a swipe may stray a little from its direction.
    KitDriver::drag(&view, QPointF(250, 100), QPointF(150, 110));
    EXPECT_EQ(lefts, QStringList{"ended"});
    EXPECT_EQ(left->recognizedDirection(), SwipeGestureRecognizer::Left);
    EXPECT_TRUE(rights.isEmpty());

    // Too slow is no swipe.
    lefts.clear();
    // The same distance spread over 2 s is only 50 points a second.
    KitDriver::drag(&view, QPointF(250, 100), QPointF(150, 100), 4, &clock.clock(), 2.0);
    EXPECT_TRUE(lefts.isEmpty());
}

TEST_F(GestureTest, DelegateDecidesBeginningReceivingAndWorkingTogether)
{
    QWidget* child = new QWidget(&view);
    // The child covers the whole view, so each drag below starts over both recognizers.
    child->setGeometry(0, 0, 300, 300);
    child->show();
    auto* outer = new PanGestureRecognizer(&view);
    auto* inner = new PanGestureRecognizer(child);
    QStringList outerLog, innerLog;
    track(outer, outerLog);
    track(inner, innerLog);

    // The deeper recognizer begins first; the other one fails.
    KitDriver::drag(&view, QPointF(20, 20), QPointF(120, 20));
    EXPECT_FALSE(innerLog.isEmpty());
    EXPECT_TRUE(outerLog.isEmpty());

    Steer steer;
    // Only the inner recognizer gets a delegate. Both report in the next drag, so the consent of
    // one of the two is enough.
    inner->setDelegate(&steer);
    steer.together = true;
    innerLog.clear();
    KitDriver::drag(&view, QPointF(20, 20), QPointF(120, 20));
    EXPECT_FALSE(innerLog.isEmpty());
    EXPECT_FALSE(outerLog.isEmpty());

    steer.together = false;
    // The inner recognizer may no longer begin, which frees the outer one that lost in the first
    // drag.
    steer.begin = false;
    innerLog.clear();
    outerLog.clear();
    KitDriver::drag(&view, QPointF(20, 20), QPointF(120, 20));
    EXPECT_TRUE(innerLog.isEmpty());
    EXPECT_FALSE(outerLog.isEmpty());

    // Allowed again, so that the next result depends on receiving alone. The inner list needs no
    // clearing, as it was just found empty.
    steer.begin = true;
    steer.receive = false;
    outerLog.clear();
    KitDriver::drag(&view, QPointF(20, 20), QPointF(120, 20));
    EXPECT_TRUE(innerLog.isEmpty());
    EXPECT_FALSE(outerLog.isEmpty());
}

TEST_F(GestureTest, ABeganPanCancelsTheTouchesOfTheControlUnderIt)
{
    auto* button = new Button(QStringLiteral("Go"), &view);
    // The drags below start and end inside the button. A release there counts as a click unless
    // the pan has taken the touch away from the button, which is what the two counts tell apart.
    button->setGeometry(0, 0, 300, 100);
    button->show();
    QSignalSpy clicks(button, &Button::clicked);
    auto* pan = new PanGestureRecognizer(&view);

    KitDriver::drag(&view, QPointF(50, 50), QPointF(150, 50));
    EXPECT_EQ(clicks.count(), 0);

    pan->setCancelsTouchesInView(false);
    KitDriver::drag(&view, QPointF(50, 50), QPointF(150, 50));
    EXPECT_EQ(clicks.count(), 1);

    // A tap does not begin the pan: the button works as usual.
    pan->setCancelsTouchesInView(true);
    KitDriver::tapAt(&view, QPointF(50, 50));
    // The spy adds up clicks over the whole test: one from the drag that did not cancel touches
    // and one from this tap.
    EXPECT_EQ(clicks.count(), 2);
}
