/*
 * Checks a tip that dims the window, leaves a cut-out over one control and puts a bubble with a
 * heading or a list beside it. The layout is tested first against tables of numbers, then the
 * overlay on a window through taps, keys and screenshots. A touch outside, a press of the control
 * in the cut-out, or Escape after a reading time is reported to the delegate after a short delay,
 * so tests advance the clock before they count. The tip does not remove itself: the test calls
 * removeFromSuperview, which also settles where the keyboard focus ends.
 */
#include "ui/tips/HighlightTextualGeometry.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/LabelHeading.h"
#include "ui/tips/ListHeading.h"
#include "ui/tips/ListHeadingCell.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/tips/TipScreen.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace ornivel;
using namespace ornivel::test;

namespace {

constexpr QSizeF kPhone{390, 844};

// Counts answers to the tip, not only taps outside it: the tests also expect a count for a press
// of the control in the cut-out and for Return, Space or Escape.
struct CountingDelegate : HighlightTextualOverlayViewDelegate {
    int taps = 0;
    void overlayDidTapOutside() override { ++taps; }
};

} // namespace

TEST(HighlightTextualGeometry, TheBubbleTakesTheRoomierSideAndThePointerFindsTheCutOut)
{
    struct Case {
        const char* name;
        QRectF cutOut;
        double content;
        InfoContainerPosition position;
        QRectF bubble;
        QPointF apex;
    };
    // The bubble leaves 16 free on each side of the 390 wide phone, so it is 358 wide.
    const double w = 390 - 32;
    // The side with more room wins and a tie goes above, as with 397 points on each side in the
    // middle case. The bubble keeps 10 from the cut-out: one that ends at 44 puts the bubble at
    // 54, one that starts at 800 makes it end at 790. The last case has 420 points above against
    // 380 below; 600 of content would start at 410 - 600 = -190, so the top is held at 0 and the
    // bubble runs over the cut-out.
    const Case cases[] = {
        {"near the top edge: below, 10 under the cut-out", {175, 4, 40, 40}, 100, InfoContainerPosition::below,
         {16, 54, w, 100}, {195, 46.5}},
        {"near the bottom edge: above, ending 10 over it", {175, 800, 40, 40}, 100, InfoContainerPosition::above,
         {16, 690, w, 100}, {195, 797.5}},
        {"exactly in the middle: above", {175, 397, 40, 50}, 100, InfoContainerPosition::above,
         {16, 287, w, 100}, {195, 394.5}},
        {"near the left edge: the pointer stays on the straight edge, leaning left", {0, 300, 30, 30}, 100,
         InfoContainerPosition::below, {16, 340, w, 100}, {36, 332.5}},
        {"near the right edge: the same on the right", {360, 500, 30, 30}, 100, InfoContainerPosition::above,
         {16, 390, w, 100}, {354, 497.5}},
        {"little content: still 50 high", {175, 100, 40, 40}, 12, InfoContainerPosition::below,
         {16, 150, w, 50}, {195, 142.5}},
        {"taller than the room: kept on screen", {0, 420, 390, 44}, 600, InfoContainerPosition::above,
         {16, 0, w, 600}, {195, 600 + 7.5}},
    };
    for (const Case& c : cases) {
        const HighlightTextualGeometry g = HighlightTextualGeometry::layout(kPhone, c.cutOut, c.content);
        EXPECT_EQ(g.position, c.position) << c.name;
        EXPECT_EQ(g.bubble, c.bubble) << c.name;
        // This has to stop the test on failure, because the next checks index three points: 0 and
        // 1 are the pointer's base on the bubble's edge, 2 is its apex.
        ASSERT_EQ(g.notch.size(), 3) << c.name;
        // The apex stands 7.5 out from the edge: a bubble at 54 gives 46.5. Near the left edge the
        // cut-out's centre is at 15, but the base may not start before 16 + 20 = 36, and the apex
        // stops there as well. On the right it stops at 374 - 20 = 354.
        EXPECT_EQ(g.notch[2], c.apex) << c.name;
        EXPECT_DOUBLE_EQ(g.notch[1].x() - g.notch[0].x(), 15) << c.name;
        const double edge = c.position == InfoContainerPosition::below ? c.bubble.top() : c.bubble.bottom();
        EXPECT_DOUBLE_EQ(g.notch[0].y(), edge) << c.name;
        EXPECT_GE(g.notch[0].x(), c.bubble.left() + 20) << c.name;
        EXPECT_LE(g.notch[1].x(), c.bubble.right() - 20) << c.name;
    }
}

TEST(HighlightTextualGeometry, TheInfoLabelEndsEightLeftOfTheIconAndStaysInsideTheMargin)
{
    // The icon starts at 300, so the name ends at 292 and starts at 292 - 70 = 222. Its height of
    // 20 is centred in the icon's 24, which adds 2 to the top.
    const QRectF label = HighlightTextualGeometry::infoLabelFrame({300, 200, 24, 24}, {70, 20});
    EXPECT_EQ(label, QRectF(222, 202, 70, 20));
    // An icon close to the leading edge: the name starts at the margin, never off screen.
    EXPECT_EQ(HighlightTextualGeometry::infoLabelFrame({150, 28, 24, 24}, {160, 20}), QRectF(16, 30, 126, 20));
    // The name would have to end at 10 - 8 = 2, left of the margin at 16, and the width becomes 0
    // rather than negative. In the check above it ends at 142, which leaves 142 - 16 = 126 of the
    // 160.
    EXPECT_EQ(HighlightTextualGeometry::infoLabelFrame({10, 28, 24, 24}, {40, 20}).width(), 0);

    struct Case { double iconLeft, width, scale; };
    // The room is the icon's left edge less 8 and 16, so 126 for an icon at 150. A name of 126
    // just fits and keeps scale 1, one of 168 gets 126 / 168 = 0.75. For an icon at 60 the ratio
    // would be 36 / 160 = 0.225, so 0.6 is the lower limit.
    for (const Case c : {Case{300, 70, 1}, Case{150, 126, 1}, Case{150, 168, 0.75}, Case{60, 160, 0.6}}) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(HighlightTextualGeometry::infoLabelScale({c.iconLeft, 28, 24, 24}, c.width), c.scale);
    }
}

class HighlightTextualOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scope.show(std::make_shared<TipScreen>([this](QWidget* view) {
            // An ordinary control under the dim. It shows whether a tap or key gets through, and
            // it is where the focus rests before a tip comes.
            below = placed<QPushButton>(view, QRect(20, 120, 200, 40), "belowButton");
            target = placed<QPushButton>(view, QRect(300, 300, 40, 40), "targetButton");
        }));
    }

    // Shows the tip on target with the counting delegate set, and returns once the queued turns
    // have run, so that callers can measure it at once. The pointer is not to be used after
    // removeFromSuperview, since the tip may be deleted on a later turn.
    HighlightTextualOverlay* showTip(HighlightOverlayContent* content, const HighlightTextualOverlay::Options& options)
    {
        HighlightTextualOverlay* tip = HighlightTextualOverlay::show(target, content, options);
        tip->setDelegate(&delegate);
        runPending(); // the content's texts arrive on the next turns
        return tip;
    }

    KitScope scope;
    QPushButton* below = nullptr;
    QPushButton* target = nullptr;
    CountingDelegate delegate;
};

TEST_F(HighlightTextualOverlayTest, CoversTheWindowAndFollowsTheTargetThroughResizesAndMoves)
{
    // The focus starts on another control, so that the checks at the end can tell where the tip
    // put it from where it was before.
    below->setFocus();
    HighlightTextualOverlay* tip = showTip(new LabelHeading("Seed", "A number"), HighlightTextualOverlay::Options::promptButton({}));
    EXPECT_EQ(tip->parentWidget(), &scope.window());
    EXPECT_EQ(tip->geometry(), QRect(QPoint(0, 0), Window::kDefaultSize));
    EXPECT_EQ(tip->transparentRect(), QRectF(295, 295, 50, 50)) << "grown by the padding of 5";
    EXPECT_EQ(tip->infoContainerPosition(), InfoContainerPosition::below);
    // The cut-out ends at 345 and the bubble starts 10 under it.
    EXPECT_EQ(tip->infoContainer()->geometry().top(), 355);

    scope.window().resize(600, 420);
    EXPECT_EQ(tip->size(), QSize(600, 420));
    EXPECT_EQ(tip->infoContainerPosition(), InfoContainerPosition::above) << "80 points are left under the cut-out";
    EXPECT_EQ(tip->infoContainer()->geometry(), tip->tipGeometry().bubble.toRect());
    EXPECT_EQ(tip->infoContainer()->width(), 600 - 32);
    // The cut-out starts at 295 and the bubble ends 10 over it. QRect::bottom() is top + height -
    // 1, so the + 1 gives the edge itself.
    EXPECT_EQ(tip->infoContainer()->geometry().bottom() + 1, 285);

    // The control's position is relative to the screen, the cut-out's to the window. Only x gains
    // the column's offset; y is 20 - 5 = 15.
    target->move(100, 20);
    // The screen lies in the wide window's centred column.
    EXPECT_EQ(tip->transparentRect(), QRectF(95 + (600 - Window::kMaximumContentWidth) / 2, 15, 50, 50));
    EXPECT_EQ(tip->infoContainerPosition(), InfoContainerPosition::below);

    EXPECT_TRUE(target->hasFocus()) << "the keys are on the control the tip explains";
    tip->removeFromSuperview();
    EXPECT_TRUE(target->hasFocus()) << "closed, the tip leaves them there, not where they were before it";
}

// The keys come back to where they were before the tip only when the control it explains went
// meanwhile; answered on that control (Return there, which also presses it), they stay on it and
// the next Return presses it, not what they rested on before.
TEST_F(HighlightTextualOverlayTest, AnsweredOnItsControlTheTipLeavesTheKeysThere)
{
    below->setFocus();
    QSignalSpy pressed(target, &QPushButton::clicked);
    HighlightTextualOverlay* tip = showTip(new LabelHeading("Seed", "A number"), HighlightTextualOverlay::Options::promptButton({}));
    ASSERT_TRUE(target->hasFocus());
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    ASSERT_TRUE(runUntil([&] { return pressed.count() == 1; })) << "Return presses the control under the tip";
    // The button's click comes first. The delegate hears of the answer only after the report
    // delay, so the clock has to move before the count is read.
    scope.advance(HighlightTextualOverlay::kReportDelay);
    ASSERT_EQ(delegate.taps, 1) << "and answers the tip";
    tip->removeFromSuperview();
    EXPECT_TRUE(target->hasFocus()) << "Return answered it on its control";

    below->setFocus();
    tip = showTip(new LabelHeading("Seed", "A number"), HighlightTextualOverlay::Options::promptButton({}));
    // A hidden control cannot hold the focus, so closing the tip has to send it back to its
    // earlier place.
    target->hide();
    tip->removeFromSuperview();
    EXPECT_TRUE(below->hasFocus()) << "its control gone, the keys go back where they were";
}

TEST_F(HighlightTextualOverlayTest, TouchesOutsideTheBubbleAndTheCutOutAreSwallowedAndReportedAfterAMoment)
{
    HighlightTextualOverlay* tip = showTip(
        new ListHeading("Prompt Features", "Tap to open the menu.", {{{"name", "Access your prompt history"}}}),
        HighlightTextualOverlay::Options::promptButton(ImageAssets::named("historyPlain")));
    QSignalSpy clicks(below, &QPushButton::clicked);
    QSignalSpy pressed(target, &QPushButton::clicked);
    QSignalSpy swallowed(tip, &TipOverlayView::tapSwallowed);

    EXPECT_FALSE(KitDriver::isTappable(below)) << "the dimmed screen covers the controls";
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(below->geometry().center())));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(swallowed.count(), 1);
    EXPECT_EQ(delegate.taps, 0) << "reported 0.01 s later";
    scope.advance(HighlightTextualOverlay::kReportDelay);
    EXPECT_EQ(delegate.taps, 1);

    // The control the cut-out shows takes its own touches, and its press answers the tip.
    EXPECT_TRUE(KitDriver::isTappable(target)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), tip->transparentRect().center()));
    EXPECT_EQ(pressed.count(), 1) << "a tap in the cut-out presses the control";
    // Still 1: the tap in the cut-out went to the control, and the second report comes from that
    // press, not from a swallowed touch.
    EXPECT_EQ(swallowed.count(), 1);
    scope.advance(HighlightTextualOverlay::kReportDelay);
    EXPECT_EQ(delegate.taps, 2);

    // Inside the bubble, on a row or on its margin, nothing is reported.
    auto* table = KitDriver::find<TableView>(tip, "listHeadingTable");
    ASSERT_TRUE(table);
    ASSERT_TRUE(KitDriver::tapAt(table, QPointF(40, 15)));
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(tip->infoContainer()->geometry().topLeft() + QPoint(4, 4))));
    // A full second is far longer than the report delay, so a report queued by either tap would
    // have been counted by now.
    scope.advance(1);
    EXPECT_EQ(delegate.taps, 2);
    EXPECT_TRUE(tip->isVisible()) << "the overlay never removes itself";

    // Keys stay on the control the tip explains; Escape there is a touch outside.
    QWidget* keys = QApplication::focusWidget();
    EXPECT_TRUE(keys == target || keys == tip) << (keys ? keys->objectName().toStdString() : "nothing");
    QTest::keyClick(keys, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_TRUE(next == target || tip->isAncestorOf(next)) << "Tab stays with the tip and the control it explains";
    // Tab may have moved the focus into the tip, so it is put back before Escape is sent to the
    // control.
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    scope.advance(HighlightTextualOverlay::kReportDelay);
    EXPECT_EQ(delegate.taps, 3);
    // Escape answers without pressing; the one press is the earlier tap in the cut-out.
    EXPECT_EQ(pressed.count(), 1);
}

// Return and Space on the control under the tip press it once, however soon after the tip came,
// and answer the tip; Escape only answers it, once it could be read; no other key does either.
TEST_F(HighlightTextualOverlayTest, ReturnAndSpacePressTheControlUnderTheTipAndEscapeAnswersItOnceRead)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Clicks expected on the control. A key that clicks also answers the tip at once.
        int presses;
        // True for a key that answers only when the tip has been up for kReadTime; an earlier
        // press of it is dropped.
        bool waitsToBeRead;
    };
    // Enter carries the keypad modifier and still presses, while Return with Ctrl does not, so the
    // kind of modifier matters.
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, 1, false},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, 1, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, 1, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0, true},
        {"a letter", Qt::Key_A, Qt::NoModifier, 0, false},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0, false},
    };
    QSignalSpy clicks(below, &QPushButton::clicked);
    QSignalSpy pressed(target, &QPushButton::clicked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        below->setFocus();
        HighlightTextualOverlay* tip = showTip(new LabelHeading("Seed", "A number"), HighlightTextualOverlay::Options::promptButton({}));
        // The delegate and the spies live through all the cases, so each case compares with the
        // counts it started from.
        const int before = delegate.taps;
        const int pressesBefore = int(pressed.count());
        const bool answers = c.presses > 0 || c.waitsToBeRead;
        // At once, as the second of two quick presses.
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), c.key, c.modifiers));
        if (c.presses) ASSERT_TRUE(runUntil([&] { return pressed.count() > pressesBefore; }));
        scope.advance(HighlightTextualOverlay::kReportDelay);
        EXPECT_EQ(pressed.count() - pressesBefore, c.presses);
        // Return expects 1 here, Escape 0 because it comes too soon, and the letter and
        // Ctrl+Return 0 because they answer nothing.
        EXPECT_EQ(delegate.taps - before, answers && !c.waitsToBeRead ? 1 : 0);
        if (c.waitsToBeRead) {
            scope.advance(HighlightTextualOverlay::kReadTime);
            ASSERT_TRUE(KitDriver::pressKey(&scope.window(), c.key, c.modifiers));
            scope.advance(HighlightTextualOverlay::kReportDelay);
            // One and not two: the early Escape was dropped, not kept for later.
            EXPECT_EQ(delegate.taps - before, 1) << "read, it is answered";
        }
        EXPECT_EQ(clicks.count(), 0) << "the key never reaches the screen under the tip";
        tip->removeFromSuperview();
    }

    // A key held down repeats no press through the tip.
    target->setFocus();
    HighlightTextualOverlay* tip = showTip(new LabelHeading("Seed", "A number"), HighlightTextualOverlay::Options::promptButton({}));
    // The spy is on pressed, which a button emits as soon as it goes down, so a press that never
    // becomes a click would show too.
    QSignalSpy down(target, &QPushButton::pressed);
    // The last argument marks the event as auto-repeat, which is what Qt sends while a key is
    // held.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(target, &repeat);
    runPending();
    EXPECT_EQ(down.count(), 0);
    tip->removeFromSuperview();
}

TEST_F(HighlightTextualOverlayTest, ADimmedCutOutCarriesTheInfoIconAndItsName)
{
    HighlightTextualOverlay* tip = showTip(new LabelHeading("What is CFG scale?", "CFG Scale adjusts ..."),
                                           HighlightTextualOverlay::Options::settingComponent(QString("CFG Scale")));
    ASSERT_TRUE(tip->iconImageView());
    EXPECT_EQ(QRectF(tip->iconImageView()->geometry()), tip->transparentRect());
    EXPECT_EQ(tip->infoLabel()->text(), "CFG Scale");
    const QRect label = tip->infoLabel()->geometry();
    // The sum of x and width is used because QRect::right() is one less than the edge.
    EXPECT_EQ(label.x() + label.width(), tip->iconImageView()->x() - 8);
    // QRect::center() rounds to whole points, so the two centres may differ by 1.
    EXPECT_NEAR(label.center().y(), tip->iconImageView()->geometry().center().y(), 1);
}

TEST_F(HighlightTextualOverlayTest, ALongNameNearTheLeadingEdgeShrinksToStayWhole)
{
    // With the control's left edge at 150, the margin of 16 and the gap of 8 leave at most 126
    // points, so a longer name has to be drawn smaller.
    target->setGeometry(150, 28, 24, 24);
    HighlightTextualOverlay* tip = showTip(new LabelHeading("What is negative prompt?", "Negative prompt tell ..."),
                                           HighlightTextualOverlay::Options::settingComponent(QString("Negative Prompt")));
    const QRect label = tip->infoLabel()->geometry();
    EXPECT_GE(label.left(), 16);
    EXPECT_EQ(label.x() + label.width(), tip->iconImageView()->x() - 8);
    // The size hint is what the label wants for its text in its present font; one point is allowed
    // for rounding.
    EXPECT_LE(tip->infoLabel()->sizeHint().width(), label.width() + 1) << "the whole name fits its frame";
}

TEST_F(HighlightTextualOverlayTest, WithoutATransparentAreaTheCutOutIsDimmedLikeTheRest)
{
    const QImage before = KitDriver::screenshot(&scope.window());
    showTip(new LabelHeading("What is Seed?", "If you want to reproduce the same image ..."),
            HighlightTextualOverlay::Options::settingComponent(std::nullopt));
    const QImage shot = KitDriver::screenshot(&scope.window());
    // The first point lies on the control, which spans 300 to 340 both ways, the second elsewhere
    // on the screen. Both have to darken alike.
    for (const QPoint at : {QPoint(310, 320), QPoint(100, 600)}) {
        const QColor was = before.pixelColor(at);
        const QColor now = shot.pixelColor(at);
        // Each channel falls to a quarter, as under black at 75 percent: 200 becomes 50. The
        // tolerance of 2 covers rounding.
        EXPECT_NEAR(now.red(), was.red() * 0.25, 2) << at.x();
        EXPECT_NEAR(now.green(), was.green() * 0.25, 2) << at.x();
        EXPECT_NEAR(now.blue(), was.blue() * 0.25, 2) << at.x();
    }
}

TEST_F(HighlightTextualOverlayTest, AClearCutOutShowsTheScreenAndAPictureOnThePrimaryColour)
{
    const QImage before = KitDriver::screenshot(&scope.window());
    HighlightTextualOverlay::Options options = HighlightTextualOverlay::Options::resultAction();
    HighlightTextualOverlay* tip = showTip(new LabelHeading(std::nullopt, "Tap to generate more"), options);
    QImage shot = KitDriver::screenshot(&scope.window());
    EXPECT_EQ(shot.pixelColor(320, 320), before.pixelColor(320, 320)) << "the cut-out stays clear";
    EXPECT_NE(shot.pixelColor(100, 600), before.pixelColor(100, 600));
    tip->removeFromSuperview();
    // The removal may finish on a later turn, and the next picture must not show both tips.
    runUntil([&] { return scope.window().findChild<HighlightTextualOverlay*>() == nullptr; });

    showTip(new LabelHeading("Random Prompt", "Tap to get random prompts"),
            HighlightTextualOverlay::Options::promptButton(ImageAssets::named("historyPlain")));
    shot = KitDriver::screenshot(&scope.window());
    // The point at x 298 lies in the padding, between the cut-out's edge at 295 and the control's
    // at 300.
    EXPECT_EQ(shot.pixelColor(298, 320), UIColor::primary()->resolved(&scope.window()))
        << "the picture's backing fills the cut-out";
}

TEST_F(HighlightTextualOverlayTest, BubbleContentsKeepTheirInsetsAndRows)
{
    auto* heading = new LabelHeading(std::nullopt, "Only the text");
    HighlightTextualOverlay* tip = showTip(heading, HighlightTextualOverlay::Options::resultAction());
    // isHidden() is about the label itself, so it does not depend on whether its parents are on
    // show.
    EXPECT_TRUE(heading->headingLabel()->isHidden());
    const QRect info = heading->infoLabel()->geometry();
    EXPECT_EQ(info.topLeft(), QPoint(16, 16));
    EXPECT_EQ(heading->width() - (info.x() + info.width()), 16);
    EXPECT_EQ(heading->height() - (info.y() + info.height()), 16);
    EXPECT_GE(tip->infoContainer()->height(), 50);
    tip->removeFromSuperview();

    auto* list = new ListHeading("Prompt Features", "Tap to open the menu for the features related to the prompt.",
                                 {{{"name", "Access your prompt history"}, {"icon", "info.circle"}},
                                  {{"name", "Second"}},
                                  {{"name", "Third"}, {"icon", "historyPlain"}}});
    showTip(list, HighlightTextualOverlay::Options::promptButton({}));
    // The three rows make 90 together, and the table gets just that height, so all of them fit
    // without scrolling.
    EXPECT_EQ(list->totalTableViewHeight(), 90);
    EXPECT_EQ(list->tableView()->height(), 90);
    // The table reaches 10 beyond the list's own right edge, while 10 stay free under it.
    EXPECT_EQ(list->tableView()->x() + list->tableView()->width(), list->width() + 10);
    EXPECT_EQ(list->height() - (list->tableView()->y() + 90), 10);
    // The label's text is HTML, so a document parses it; begin().begin() is the first run of text
    // in the first block, whose format is compared with the label's font.
    QTextDocument shown;
    shown.setHtml(list->infoLabel()->text());
    const QFont drawn = shown.begin().begin().fragment().charFormat().font();
    EXPECT_EQ(drawn.family(), list->infoLabel()->font().family()) << "the 5-point line spacing keeps the label's font";
    EXPECT_EQ(drawn.weight(), list->infoLabel()->font().weight());
    EXPECT_EQ(shown.begin().blockFormat().lineHeight(), 5);
    // Cells may be made on later turns, so the test waits for the last row before it reads the
    // other two.
    ASSERT_TRUE(runUntil([&] { return list->tableView()->cellForRow(IndexPath::forRow(2)) != nullptr; }));
    auto* second = qobject_cast<ListHeadingCell*>(list->tableView()->cellForRow(IndexPath::forRow(1)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->nameLabel()->text(), "Second");
    // This row names no icon, so the picture is the fallback. Row 2 asks for the same picture by
    // name and could not tell the two apart.
    EXPECT_EQ(second->iconView()->image(), ImageAssets::named("historyPlain"));
    auto* first = qobject_cast<ListHeadingCell*>(list->tableView()->cellForRow(IndexPath::forRow(0)));
    EXPECT_EQ(first->iconView()->image(), ImageAssets::named("info.circle"));
}

// The cut-out is as round as the control it shows, a padding away from its edge: no corner of the
// backdrop beside a round button is left clear, and none of a square one is dimmed.
TEST(HighlightTextualOverlayCutOut, FollowsTheRoundnessOfItsControl)
{
    KitScope scope;
    Button* round = nullptr;
    Button* square = nullptr;
    scope.show(std::make_shared<TipScreen>([&](QWidget* view) {
        round = placed<Button>(view, QRect(40, 200, 160, 44), "round");
        // 22 is half the height of 44, so each end of the button is a full half circle.
        round->setCornerRadius(22);
        square = placed<Button>(view, QRect(40, 400, 160, 44), "square");
        square->setCornerRadius(2);
    }));
    for (const bool roundOne : {true, false}) {
        Button* button = roundOne ? round : square;
        HighlightTextualOverlay* tip = HighlightTextualOverlay::show(button, new LabelHeading(QStringLiteral("Tip"), QStringLiteral("Read me")),
                                                                     HighlightTextualOverlay::Options::resultAction());
        ASSERT_TRUE(tip);
        const QImage shot = scope.window().grab().toImage();
        // The picture is of the window, so the sample points are counted from the button's corner
        // as mapped into it.
        const QPoint corner = button->mapTo(&scope.window(), QPoint(0, 0));
        const QColor dimmed = shot.pixelColor(corner + QPoint(-20, 22));
        const QColor clear = shot.pixelColor(corner + QPoint(80, 22));
        // The pixel 5 in from the corner along its diagonal: outside a 22 px curve, inside a 17 px one.
        const QColor nearCorner = shot.pixelColor(corner + QPoint(5, 5));
        // A curve of radius 22 has its centre at (22, 22), 17 away on each axis and so about 24
        // from this pixel, which is outside. With radius 2 the curve ends well before it. name()
        // gives red, green and blue only, so alpha plays no part.
        if (roundOne)
            EXPECT_EQ(nearCorner.name(), dimmed.name()) << "beside a round button the backdrop is dimmed";
        else
            EXPECT_NE(nearCorner.name(), dimmed.name()) << "a square button's corner is not dimmed";
        // Without any dimming the round button's check could pass on a plain backdrop; this one
        // rules that out.
        EXPECT_NE(clear.name(), dimmed.name());
        tip->removeFromSuperview();
        // Runs the deletions that are due, so that this tip is gone before the next one is shown
        // and photographed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
