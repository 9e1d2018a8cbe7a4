// A screen whose content is taller than the window scrolls as a whole; one that fits is left as
// it is laid out.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/views/Button.h"
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/views/ViewOverflowScroll.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <functional>

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// How the form's rows are held: as they are, in a scroll view that does not scroll (as a sheet
// that its presenter keeps still does), or in one whose offset is held (a walkthrough over it).
enum class Rows { Plain, StillScroll, HeldScroll };

// A form of ten 60-point rows with a button on each.
class FormScreen : public ViewController {
public:
    explicit FormScreen(Rows rows = Rows::Plain) : m_kind(rows) {}

    Button* row(int i) const { return m_rows.at(i); }
    ScrollView* scrollView() const { return m_scroll; }

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        auto* outer = new QVBoxLayout(root);
        outer->setContentsMargins(0, 0, 0, 0);
        QWidget* host = root;
        QVBoxLayout* column = outer;
        if (m_kind != Rows::Plain) {
            m_scroll = new ScrollView(root);
            m_scroll->setScrollEnabled(m_kind != Rows::StillScroll);
            m_scroll->setOffsetHeld(m_kind == Rows::HeldScroll);
            outer->addWidget(m_scroll);
            host = new QWidget;
            column = new QVBoxLayout(host);
        }
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(0);
        for (int i = 0; i < 10; ++i) {
            auto* button = new Button(QStringLiteral("Row %1").arg(i), host);
            button->setObjectName(QStringLiteral("row%1").arg(i));
            button->setFixedHeight(60);
            column->addWidget(button);
            m_rows << button;
        }
        column->addStretch(1);
        if (m_scroll) m_scroll->setContentView(host);
        setView(root);
    }

private:
    Rows m_kind;
    ScrollView* m_scroll = nullptr;
    QList<Button*> m_rows;
};

int topOf(QWidget* widget, QWidget* in) { return widget->mapTo(in, QPoint(0, 0)).y(); }

// One notch down over a widget, passed on to each parent while none takes it, as Qt passes on a
// wheel turn that comes from the desktop (one a program sends goes to its receiver alone).
void wheelDown(QWidget* over)
{
    QPoint at(10, 10);
    for (QWidget* w = over; w; w = w->parentWidget()) {
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QCoreApplication::sendEvent(w, &event);
        if (event.isAccepted() || w->isWindow()) return;
        at = w->mapToParent(at);
    }
}

} // namespace

TEST(OverflowScroll, ATallScreenScrollsByWheelDragAndFocusAndFitsAgainWhenTheWindowGrows)
{
    KitScope scope;
    auto screen = std::make_shared<FormScreen>();
    scope.show(screen);
    QWidget* view = screen->view();
    scope.window().resize(390, 400); // 632 points of rows in 400
    QCoreApplication::processEvents();
    ViewOverflowScroll* overflow = ViewOverflowScroll::of(view);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(overflow->maximumOffset(), 632 - view->height());
    EXPECT_EQ(screen->row(9)->height(), 60) << "rows keep their height instead of being squeezed";
    EXPECT_EQ(topOf(screen->row(0), view), 16);

    // The wheel over a row (which takes no wheel) moves the whole form; past the end it stops.
    wheelDown(screen->row(2));
    EXPECT_EQ(overflow->offset(), 60);
    EXPECT_EQ(topOf(screen->row(0), view), 16 - 60);
    for (int i = 0; i < 10; ++i) wheelDown(screen->row(2));
    EXPECT_EQ(overflow->offset(), overflow->maximumOffset());
    EXPECT_EQ(topOf(screen->row(9), view) + 60 + 16 + 40, view->height() + 40) << "the last row and its margin in sight";

    // A drag moves it back as a finger would, over a button too, which it does not press.
    overflow->setOffset(100);
    ASSERT_TRUE(KitDriver::drag(view, QPointF(8, 300), QPointF(8, 360)));
    EXPECT_EQ(overflow->offset(), 40);
    QSignalSpy pressed(screen->row(4), &Button::clicked);
    const QPointF onRow = QPointF(screen->row(4)->mapTo(view, QPoint(100, 30)));
    ASSERT_TRUE(KitDriver::drag(view, onRow, onRow - QPointF(0, 30)));
    EXPECT_EQ(overflow->offset(), 70);
    EXPECT_EQ(pressed.count(), 0);

    // The focus going to a row out of sight brings it into sight.
    overflow->setOffset(0);
    screen->row(8)->setFocus(Qt::TabFocusReason);
    EXPECT_GE(topOf(screen->row(8), view), 0);
    EXPECT_LE(topOf(screen->row(8), view) + 60, view->height());
    auto* bar = view->findChild<QScrollBar*>("viewOverflowScrollBar");
    ASSERT_TRUE(bar && bar->isVisible());
    EXPECT_EQ(bar->value(), overflow->offset());

    // Room enough again: laid out as ever, nothing to scroll.
    scope.window().resize(390, 844);
    QCoreApplication::processEvents();
    EXPECT_EQ(overflow->maximumOffset(), 0);
    EXPECT_EQ(topOf(screen->row(0), view), 16);
    EXPECT_FALSE(bar->isVisible());
}

TEST(OverflowScroll, ASheetWhoseScrollViewIsKeptStillStillShowsItsLastRows)
{
    KitScope scope;
    auto root = std::make_shared<ViewController>();
    scope.show(root);
    scope.window().resize(390, 500);
    auto sheet = std::make_shared<FormScreen>(Rows::StillScroll);
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    sheet->sheetPresentationController()->setDetents({SheetDetent::large()});
    root->present(sheet, false);
    QCoreApplication::processEvents();
    QWidget* view = sheet->view();
    ASSERT_LT(view->height(), 632);
    EXPECT_FALSE(sheet->scrollView()->isScrollEnabled());
    EXPECT_GE(sheet->scrollView()->height(), 632) << "a scroll view kept still is as tall as its content";

    // The last row, cut off by the sheet's edge, comes into sight by the wheel.
    Button* last = sheet->row(9);
    EXPECT_GT(topOf(last, view) + 60, view->height());
    for (int i = 0; i < 10; ++i) wheelDown(sheet->row(5));
    EXPECT_LE(topOf(last, view) + 60, view->height());
    EXPECT_TRUE(KitDriver::tap(last));
    QCoreApplication::processEvents();
    EXPECT_LE(topOf(last, view) + 60, view->height()) << "a click there, which focuses the scroll view, scrolls nothing";

    // A control taking the focus there stays in sight: the still scroll view is no reason to go
    // back to the top.
    sheet->row(8)->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_GE(topOf(sheet->row(8), view), 0);
    EXPECT_LE(topOf(last, view) + 60, view->height()) << "the sheet did not jump back to its top";
    sheet->row(0)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_GE(topOf(sheet->row(0), view), 0) << "a control above comes into sight";
}

TEST(OverflowScroll, AHeldScrollViewKeepsItsSizeAndMovesOnlyWhenTheProgramMovesIt)
{
    KitScope scope;
    auto screen = std::make_shared<FormScreen>(Rows::HeldScroll);
    scope.show(screen);
    scope.window().resize(390, 400);
    QCoreApplication::processEvents();
    QWidget* view = screen->view();
    ScrollView* scroll = screen->scrollView();
    ViewOverflowScroll* overflow = ViewOverflowScroll::of(view);
    ASSERT_NE(overflow, nullptr);
    EXPECT_EQ(scroll->height(), view->height()) << "as tall as the room, not as its content";
    EXPECT_EQ(overflow->maximumOffset(), 0);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);

    const struct {
        const char* input;
        std::function<void()> act;
    } inputs[] = {
        {"wheel", [&] { wheelDown(screen->row(2)); }},
        {"drag", [&] { KitDriver::drag(scroll->viewport(), QPointF(8, 300), QPointF(8, 100)); }},
        {"Page Down", [&] {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
             QCoreApplication::sendEvent(scroll, &key);
         }},
        {"bar", [&] {
             QScrollBar* bar = scroll->verticalScrollBar();
             KitDriver::drag(bar, QPointF(bar->width() / 2.0, 10), QPointF(bar->width() / 2.0, bar->height() - 10));
         }},
    };
    for (const auto& input : inputs) {
        input.act();
        QCoreApplication::processEvents();
        EXPECT_EQ(scroll->contentOffset().y(), 0) << input.input;
        EXPECT_EQ(overflow->offset(), 0) << input.input;
    }

    scroll->setContentOffset(QPoint(0, 100));
    EXPECT_EQ(scroll->contentOffset().y(), 100);
    scroll->setOffsetHeld(false);
    wheelDown(screen->row(5));
    EXPECT_GT(scroll->contentOffset().y(), 100) << "let go, the wheel scrolls it again";
}
