/*
 * Checks a walkthrough overlay that dims the window, leaves a hole over one control and explains
 * it in a bubble. The layout tests work on plain numbers without a window. The others build a
 * screen of three controls, show the overlay on one of them and drive it with taps, keys and a
 * clock moved by hand. updateHighlight passes the hole, the text and, unless something else has a
 * claim to it, the focus to another control. removeFromSuperview ends the overlay, which may be
 * destroyed only on a later turn, so tests that need it gone wait for a QPointer to turn null.
 */
#include "ui/tips/HighlightInteractualGeometry.h"
#include "ui/tips/HighlightInteractualOverlay.h"
#include "ui/tips/TipTouchShield.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/ui/tips/TipScreen.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace ornivel;
using namespace ornivel::test;

namespace {

const QString kStep1 = QStringLiteral("Tap and describe the artwork you want AI to create.");
const QString kStep2 = QStringLiteral("Tap on the generate button to create your artwork.");

// Answers 20 whatever it is passed, so the expected rectangles do not depend on the fonts of the
// machine.
double fixedLabel(double) { return 20; }

} // namespace

TEST(HighlightInteractualGeometry, FirstPlacementAndMovesMeasureTheBubbleDifferently)
{
    // The control ends at y 150 and the hole grows it by 5 on each side. The first bubble starts
    // at 150 + 15 = 165 and is 300 + 10 wide, so centring puts it at (390 - 310) / 2 = 40.
    const QRectF rect(20, 100, 300, 50);
    const auto first = HighlightInteractualGeometry::layout({390, 844}, rect, false, fixedLabel);
    EXPECT_EQ(first.hole, QRectF(15, 95, 310, 60));
    EXPECT_EQ(first.bubble, QRectF(40, 165, 310, 50)) << "15 under the control, 10 wider, centred on the screen";
    EXPECT_EQ(first.centre, QPointF(170, 125));

    // With the third argument true the bubble has the control's own width and starts 10 under it:
    // x is (390 - 300) / 2 = 45 and y is 150 + 10 = 160.
    const auto moved = HighlightInteractualGeometry::layout({390, 844}, rect, true, fixedLabel);
    EXPECT_EQ(moved.hole, first.hole);
    EXPECT_EQ(moved.bubble, QRectF(45, 160, 300, 50));
}

TEST(HighlightInteractualGeometry, TargetsNearTheEdges)
{
    struct Case {
        const char* name;
        QSizeF bounds;
        QRectF rect;
        QRectF bubble;
    };
    // The bubble's width is the control's plus 10, capped at the screen's: 40 gives 50 at x 170,
    // while 420 gives 390 at x 0. In the bottom edge case a bubble below would span 855 to 905,
    // past 844, so it ends 15 over the control instead, at 775, and starts at 725. The short
    // window turns it the same way, because 290 + 15 = 305 is already past 300.
    const Case cases[] = {
        {"top edge", {390, 844}, {0, 0, 390, 60}, {0, 75, 390, 50}},
        {"left edge, narrow: centred on the screen all the same", {390, 844}, {0, 400, 40, 40}, {170, 455, 50, 50}},
        {"bottom edge: the bubble goes above the hole", {390, 844}, {100, 790, 200, 50}, {90, 725, 210, 50}},
        {"wider than the screen: as wide as the screen", {390, 844}, {-10, 300, 420, 40}, {0, 355, 390, 50}},
        {"a short window after a resize", {390, 300}, {20, 240, 300, 50}, {40, 175, 310, 50}},
    };
    for (const Case& c : cases) {
        const auto g = HighlightInteractualGeometry::layout(c.bounds, c.rect, false, fixedLabel);
        EXPECT_EQ(g.bubble, c.bubble) << c.name;
        // The hole is not clipped to the screen: in the top edge case it starts at (-5, -5).
        EXPECT_EQ(g.hole, c.rect.adjusted(-5, -5, 5, 5)) << c.name;
    }
}

// The walkthrough as the text-to-image home runs it: the prompt box first; the first typed
// character moves the highlight to the generate button half a second later; generate ends it.
class Walkthrough : public QObject {
public:
    Walkthrough(QLineEdit* prompt, QPushButton* generate)
        : m_generate(generate)
    {
        overlay = HighlightInteractualOverlay::show(prompt, kStep1, 20);
        connect(prompt, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!text.isEmpty() && overlay)
                MainQueue::asyncAfter(0.5, this, [this] { overlay->updateHighlight(kStep2, m_generate); });
        });
        connect(generate, &QPushButton::clicked, this, [this] {
            if (overlay) overlay->removeFromSuperview();
        });
    }

    // Turns null by itself when the overlay is destroyed, which is what the two-step test waits
    // for to know that the walk has ended.
    QPointer<HighlightInteractualOverlay> overlay;

private:
    QPushButton* m_generate;
};

class HighlightInteractualOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback fills the three pointers when the screen builds its view. The test bodies
        // use them at once, so the view has to be built by the time show returns.
        scope.show(std::make_shared<TipScreen>([this](QWidget* view) {
            prompt = placed<QLineEdit>(view, QRect(20, 100, 350, 120), "promptView");
            generate = placed<QPushButton>(view, QRect(20, 600, 350, 56), "generateButtonView");
            other = placed<QPushButton>(view, QRect(20, 700, 350, 40), "otherButton");
        }));
    }

    KitScope scope{true};
    QLineEdit* prompt = nullptr;
    QPushButton* generate = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(HighlightInteractualOverlayTest, TwoStepsEndingWhenTheUserActs)
{
    Walkthrough walk(prompt, generate);
    ASSERT_TRUE(walk.overlay);
    HighlightInteractualOverlay* overlay = walk.overlay;
    QSignalSpy generated(generate, &QPushButton::clicked);
    QSignalSpy swallowed(overlay, &TipOverlayView::tapSwallowed);
    // The prompt box is 350 by 120 at (20, 100), so it ends at 220 and a first placement puts the
    // bubble at 220 + 15 = 235.
    EXPECT_EQ(overlay->transparentRect(), QRectF(15, 95, 360, 130));
    EXPECT_EQ(overlay->infoContainer()->y(), 235);

    // Step 1: only the prompt box takes touches.
    EXPECT_FALSE(KitDriver::isTappable(generate));
    // One tap lands on a dimmed button and one on the bubble itself. Both are swallowed, so the
    // spy counts two and the button sees no click.
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(generate->geometry().center())));
    ASSERT_TRUE(KitDriver::tapAt(&scope.window(), QPointF(overlay->infoContainer()->geometry().center())));
    EXPECT_EQ(generated.count(), 0);
    EXPECT_EQ(swallowed.count(), 2);
    ASSERT_TRUE(KitDriver::typeText(prompt, "a"));

    // The clock stops just short of the half second that follows the typed character, then reaches
    // it: the text may change only in the last hundredth.
    scope.advance(0.49);
    EXPECT_EQ(overlay->infoLabel()->text(), kStep1);
    scope.advance(0.01);
    EXPECT_EQ(overlay->infoLabel()->text(), kStep2);
    EXPECT_EQ(overlay->transparentRect(), QRectF(15, 595, 360, 66));
    // A moved highlight uses the closer measure: the button ends at 656, so the bubble starts at
    // 666. Its height is read back from the widget, as no fixed label measure is passed here.
    EXPECT_EQ(overlay->infoContainer()->geometry(), QRect(20, 666, 350, overlay->infoContainer()->height()))
        << "10 under the button and as wide";

    // Step 2: the prompt box is dimmed now, the generate button takes the tap and ends the walk.
    EXPECT_FALSE(KitDriver::isTappable(prompt));
    EXPECT_FALSE(KitDriver::isTappable(other));
    ASSERT_TRUE(KitDriver::tap(generate)) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(generated.count(), 1);
    // The click handler asks for the removal, but the overlay may be destroyed only on a later
    // turn. The checks after this need it gone, together with the touch shield in the window.
    EXPECT_TRUE(runUntil([&] { return walk.overlay.isNull(); }));
    EXPECT_EQ(scope.window().findChild<TipTouchShield*>(), nullptr);
    EXPECT_TRUE(KitDriver::isTappable(other));
}

TEST_F(HighlightInteractualOverlayTest, CirclesAndAnEndlessRippleMarkTheHole)
{
    QPointer<HighlightInteractualOverlay> overlay = HighlightInteractualOverlay::show(prompt, kStep1, 20);
    const QPointF centre = overlay->transparentRect().center();
    // This has to stop the test on failure, because the next lines index both circles.
    ASSERT_EQ(overlay->staticCircleLayers().size(), 2);
    EXPECT_EQ(overlay->staticCircleLayers()[0]->frame().size(), QSizeF(20, 20));
    EXPECT_DOUBLE_EQ(overlay->staticCircleLayers()[0]->opacity(), 0.3);
    EXPECT_EQ(overlay->staticCircleLayers()[1]->frame().size(), QSizeF(40, 40));
    EXPECT_DOUBLE_EQ(overlay->staticCircleLayers()[1]->opacity(), 0.5);
    Layer* ripple = overlay->rippleLayer();
    // The ripple's layer is 28 across, so its frame starts 14 left of the hole's centre and 14
    // above it.
    EXPECT_EQ(ripple->frame(), QRectF(centre.x() - 14, centre.y() - 14, 28, 28));

    const auto scale = [&] { return std::get<double>(ripple->presentationValue(LayerProperty::Scale)); };
    const auto opacity = [&] { return std::get<double>(ripple->presentationValue(LayerProperty::Opacity)); };
    // The samples fall at 0.5, 1.5 and 2.5 seconds with the same bounds, so the ripple has to be
    // midway in the later rounds too, not only in the first.
    for (int second = 0; second < 3; ++second) {
        scope.advance(0.5);
        EXPECT_GT(scale(), 1.5) << second;
        EXPECT_LT(scale(), 3) << second;
        EXPECT_GT(opacity(), 0) << second;
        EXPECT_LT(opacity(), 0.5) << second;
        scope.advance(0.5);
    }
    EXPECT_EQ(ripple->animationKeys().size(), 2) << "still running";

    // Moving the highlight brings the circles and the ripple along.
    overlay->updateHighlight(kStep2, generate);
    const QPointF moved = overlay->transparentRect().center();
    EXPECT_EQ(ripple->position(), moved);
    for (const auto& circle : overlay->staticCircleLayers()) EXPECT_EQ(circle->position(), moved);
}

TEST_F(HighlightInteractualOverlayTest, TheHoleFollowsItsControlThroughAResize)
{
    QPointer<HighlightInteractualOverlay> overlay = HighlightInteractualOverlay::show(generate, kStep2, 20);
    EXPECT_TRUE(KitDriver::isTappable(generate));
    scope.window().resize(390, 640);
    // Nothing runs the event loop between the resize, this move and the checks, so the overlay has
    // to follow both as they happen.
    generate->move(20, 560);
    EXPECT_EQ(overlay->size(), QSize(390, 640));
    // The button now ends at 616 and the hole at 621, which leaves 19 of the 640 points under it,
    // too few for the bubble.
    EXPECT_EQ(overlay->transparentRect(), QRectF(15, 555, 360, 66));
    EXPECT_LT(overlay->infoContainer()->geometry().bottom(), 555) << "no room below: the bubble goes above";
    EXPECT_TRUE(KitDriver::isTappable(generate)) << KitDriver::failureReason().toStdString();
    EXPECT_FALSE(KitDriver::isTappable(prompt));
}

TEST_F(HighlightInteractualOverlayTest, EscapeAsksToSkipTheWalkthroughWhereverTheFocusIs)
{
    QPointer<HighlightInteractualOverlay> overlay = HighlightInteractualOverlay::show(prompt, kStep1, 20);
    QSignalSpy skipped(overlay.data(), &HighlightInteractualOverlay::skipRequested);
    scope.window().activateWindow();
    QApplication::setActiveWindow(&scope.window());
    // The key is sent to the window, not to the overlay or its control, so the overlay has to
    // catch it from there.
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape));
    EXPECT_EQ(skipped.count(), 1);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return)) << "a key it leaves goes nowhere";
    EXPECT_EQ(skipped.count(), 1);
}

TEST_F(HighlightInteractualOverlayTest, TheKeyboardKeepsToTheHighlightedControl)
{
    Walkthrough walk(prompt, generate);
    QSignalSpy generated(generate, &QPushButton::clicked);
    QSignalSpy skipped(walk.overlay.data(), &HighlightInteractualOverlay::skipRequested);
    QApplication::setActiveWindow(&scope.window());
    // This comes after the walkthrough is shown, since showing can move the focus to the
    // highlighted control. With the window itself holding it, no control does, which is what the
    // first Return needs.
    scope.window().setFocus();
    Window* window = &scope.window();

    // Return with nothing focused is a tap in the hole: the prompt box takes the focus.
    ASSERT_TRUE(KitDriver::pressKey(window, Qt::Key_Return));
    EXPECT_EQ(QApplication::focusWidget(), prompt);
    // Forward, back and forward again, so a way out in either direction would show.
    for (Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier, Qt::NoModifier}) {
        ASSERT_TRUE(KitDriver::pressKey(window, Qt::Key_Tab, shift));
        EXPECT_EQ(QApplication::focusWidget(), prompt) << "nothing under the dim takes the focus";
    }

    ASSERT_TRUE(KitDriver::typeText(prompt, "a"));
    scope.advance(0.5);
    ASSERT_EQ(walk.overlay->infoLabel()->text(), kStep2);
    // The highlight has left the prompt box, where Return now goes on to the generate button.
    ASSERT_TRUE(KitDriver::pressKey(window, Qt::Key_Return));
    EXPECT_EQ(generated.count(), 1);
    EXPECT_EQ(skipped.count(), 0);
}

TEST_F(HighlightInteractualOverlayTest, ReadsAsADialogByItsBubbleWithTheFocusOnTheHighlightedControl)
{
    QApplication::setActiveWindow(&scope.window());
    scope.window().setFocus();
    QPointer<HighlightInteractualOverlay> overlay = HighlightInteractualOverlay::show(generate, kStep2, 20);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(overlay.data());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->role(), QAccessible::Dialog);
    EXPECT_EQ(read->text(QAccessible::Name), kStep2);
    EXPECT_EQ(QApplication::focusWidget(), generate) << "the window held it as the walkthrough came";

    // Moved on, the focus goes with it; a text box the user types in keeps it.
    overlay->updateHighlight(kStep1, other);
    EXPECT_EQ(QApplication::focusWidget(), other);
    other->setFocus();
    overlay->updateHighlight(kStep1, prompt);
    // Set as a mouse click would set it, the focus must stay in the text box at the next move,
    // unlike the first move above, where it left a plain button.
    prompt->setFocus(Qt::MouseFocusReason);
    overlay->updateHighlight(kStep2, generate);
    EXPECT_EQ(QApplication::focusWidget(), prompt);

    // A dialog over the window as well (a consent form that came first) keeps its focus.
    auto* consent = new QWidget(&scope.window());
    // The role is what marks this plain widget as a dialog. It is shown before its button is
    // focused, because a hidden widget cannot hold the focus.
    Accessibility::setRole(consent, Accessibility::Role::Dialog);
    auto* agree = new QPushButton(QStringLiteral("Consent"), consent);
    consent->show();
    agree->setFocus();
    overlay->updateHighlight(kStep1, other);
    EXPECT_EQ(QApplication::focusWidget(), agree);
}

TEST_F(HighlightInteractualOverlayTest, TabReachesTheMovedHighlightAndSpaceOrReturnPressesIt)
{
    // Each key gets its own overlay and its own spy, so the click count starts from zero in both
    // rounds.
    for (const Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
        QPointer<HighlightInteractualOverlay> overlay = HighlightInteractualOverlay::show(prompt, kStep1, 20);
        QSignalSpy generated(generate, &QPushButton::clicked);
        QApplication::setActiveWindow(&scope.window());
        // The text box keeps the focus when the highlight leaves it, so the first press has to
        // bring the focus from under the dim to the button.
        prompt->setFocus();
        overlay->updateHighlight(kStep2, generate);
        // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier.
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Backtab, Qt::ShiftModifier));
        EXPECT_EQ(QApplication::focusWidget(), generate);
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Tab));
        EXPECT_EQ(QApplication::focusWidget(), generate) << "the prompt box is under the dim now";
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), press));
        EXPECT_TRUE(runUntil([&] { return generated.count() == 1; })) << press;
        overlay->removeFromSuperview();
        // The overlay has to be gone before Tab is tried without it and before the next round
        // shows another.
        ASSERT_TRUE(runUntil([&] { return overlay.isNull(); }));
        // Without the walkthrough Tab goes everywhere again.
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Tab));
        // The default tab order in Qt follows creation: prompt box, generate button, other button.
        // Tab therefore leaves the generate button for the other one.
        EXPECT_EQ(QApplication::focusWidget(), other);
    }
}
