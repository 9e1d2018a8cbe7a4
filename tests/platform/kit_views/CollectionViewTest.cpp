/*
 * Tests the collection view with its flow, aligned and paging layouts: cell reuse, selection,
 * scrolling, reloads, wheel and drag input, and the overflow arrows. A test builds a view on a
 * layout, fills it from NumberItems through prepare or stripOn, drives it directly or through
 * KitDriver, then checks offsets, visible labels and the recorded calls. The layouts use round
 * sizes so that expected offsets can be worked out by hand. After changing the item count a test
 * must call reloadData, and wheel or animated scrolling needs the scope's time advanced before the
 * offset is read.
 */
#include "platform/kit/lists/AlignedFlowLayout.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/lists/OverflowHint.h"
#include "platform/kit/lists/PagingLayout.h"
#include "platform/kit/input/PanGestureRecognizer.h"
#include "tests/platform/kit_views/CollectionFixtures.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Items as wide as the usual 390 view make one item per line, and with no spacing row n starts at
// n times the height.
std::unique_ptr<FlowLayout> rows(double height)
{
    auto layout = std::make_unique<FlowLayout>();
    layout->setItemSize(QSizeF(390, height));
    layout->setMinimumLineSpacing(0);
    return layout;
}

// One row of items, 110 apart: item n starts at 110 n and ends 100 further on. In a horizontal
// layout the line spacing is the gap between columns.
std::unique_ptr<FlowLayout> strip()
{
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(100, 100));
    layout->setMinimumLineSpacing(10);
    return layout;
}

QStringList labels(const CollectionView& view)
{
    QStringList out;
    // The static_cast holds because the views passed in here register no cell class but
    // NumberCell.
    for (CollectionViewCell* cell : view.visibleCells()) out << static_cast<NumberCell*>(cell)->label->text();
    return out;
}

class CollectionViewTest : public ::testing::Test {
protected:
    KitScope scope;
};

} // namespace

TEST_F(CollectionViewTest, TenThousandItemsScrollWithABoundedNumberOfCells)
{
    CollectionView view(rows(44));
    NumberItems items(10'000);
    prepare(view, items);
    const int onScreen = int(view.visibleCells().size());
    EXPECT_EQ(onScreen, 20); // 844 / 44, the last one partly shown
    EXPECT_EQ(view.contentSize(), QSizeF(390, 440'000));

    int most = 0;
    // Steps of 300 are shorter than the view, so each step keeps some rows while others leave and
    // arrive, which is when spare cells could pile up.
    for (double y = 0; y <= 440'000 - 844; y += 300) {
        view.setContentOffset(QPointF(0, y));
        most = std::max(most, view.cellWidgetCount());
    }
    view.setContentOffset(view.scrollModel().maximumContentOffset());
    // With 20 cells on screen the limit is 42 widgets, for ten thousand items.
    EXPECT_LE(most, 2 * onScreen + 2);
    EXPECT_LE(view.cellWidgetCount(), 2 * onScreen + 2);
    EXPECT_EQ(items.displayed.last(), 9'999);
    EXPECT_EQ(view.indexPathsForVisibleItems().last(), IndexPath::forItem(9'999));
    EXPECT_EQ(labels(view).last(), "9999");
}

TEST_F(CollectionViewTest, CellsThatLeaveAreReusedForTheItemsThatArrive)
{
    CollectionView view(rows(100));
    NumberItems items(50);
    prepare(view, items, QSize(390, 300));
    EXPECT_EQ(labels(view), (QStringList{"0", "1", "2"}));
    auto* first = static_cast<NumberCell*>(view.cellForItem(IndexPath::forItem(0)));
    // The jump is longer than the 300 high view, so none of the old items stays visible and all
    // three cells are free for items 10 to 12.
    view.setContentOffset(QPointF(0, 1000));
    EXPECT_EQ(labels(view), (QStringList{"10", "11", "12"}));
    EXPECT_TRUE(view.visibleCells().contains(first));
    EXPECT_EQ(first->reuses, 1);
    EXPECT_EQ(view.cellWidgetCount(), 3);
    ASSERT_TRUE(view.indexPathForCell(first));
    // Which of the three new items the cell received is left open, so the view is asked and the
    // label compared with its answer.
    EXPECT_EQ(first->label->text(), QString::number(view.indexPathForCell(first)->item));
    EXPECT_FALSE(view.indexPathForCell(nullptr));
}

TEST_F(CollectionViewTest, TappingItemsSelectsThemAsAListDoes)
{
    CollectionView view(rows(100));
    NumberItems items(5);
    items.unselectable = {4};
    prepare(view, items);

    // Item 1 is selected, then gives way to 2. The second tap on 2 reports a selection again with
    // no deselection, and 4 is refused: it adds no call and leaves 2 selected.
    for (int item : {1, 2, 2, 4}) ASSERT_TRUE(KitDriver::tapItem(&view, IndexPath::forItem(item))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(items.calls, (QStringList{"select 1", "deselect 1", "select 2", "select 2"}));
    EXPECT_EQ(view.indexPathsForSelectedItems(), QList<IndexPath>{IndexPath::forItem(2)});
    EXPECT_TRUE(view.cellForItem(IndexPath::forItem(2))->isSelected());

    items.calls.clear();
    // Item 2 is still selected from above. In this mode tapping 3 adds to it, and tapping 2 again
    // takes it out.
    view.setAllowsMultipleSelection(true);
    KitDriver::tapItem(&view, IndexPath::forItem(3));
    KitDriver::tapItem(&view, IndexPath::forItem(2));
    EXPECT_EQ(items.calls, (QStringList{"select 3", "deselect 2"}));

    // Programmatic selection tells the delegate nothing; a reload clears it.
    items.calls.clear();
    view.selectItem(IndexPath::forItem(0), false);
    EXPECT_TRUE(items.calls.isEmpty());
    view.reloadData();
    EXPECT_TRUE(view.indexPathsForSelectedItems().isEmpty());
}

TEST_F(CollectionViewTest, AControlInsideACellKeepsItsTapAndADragScrollsInstead)
{
    CollectionView view(rows(200));
    NumberItems items(20);
    prepare(view, items);
    auto* cell = view.cellForItem(IndexPath::forItem(0));
    auto* button = new Button(QStringLiteral("Go"), cell);
    // The button covers the upper 150 of a 200 high cell, so both the tap at y 50 and the drag
    // from y 140 begin on it.
    button->setGeometry(0, 0, 200, 150);
    button->show();
    QSignalSpy clicks(button, &Button::clicked);

    KitDriver::tapAt(view.viewport(), QPointF(100, 50));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(items.calls.isEmpty()); // the button took the tap; nothing was selected

    // The finger moves up by 100, so the content does too. The press on the button must be given
    // up once it becomes a drag, or the release would count as a second click.
    KitDriver::drag(view.viewport(), QPointF(100, 140), QPointF(100, 40));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(view.contentOffset(), QPointF(0, 100));
    EXPECT_EQ(items.calls, QStringList{"drag"});
}

TEST_F(CollectionViewTest, ItemAtAPointAndScrollingToAnItem)
{
    CollectionView view(strip());
    NumberItems items(30);
    prepare(view, items, QSize(390, 100));
    EXPECT_EQ(view.indexPathForItem(QPointF(150, 50)), IndexPath::forItem(1)); // item 1 spans 110..210
    EXPECT_EQ(view.indexPathForItem(QPointF(105, 50)), std::nullopt);           // the gap between 0 and 1

    view.scrollToItem(IndexPath::forItem(10), CollectionView::ScrollPosition::CenteredHorizontally, false);
    // Item 10 starts at 1100 and its middle is at 1150; less half the view's width, 195, that
    // gives 955.
    EXPECT_EQ(view.contentOffset().x(), 10 * 110 + 50 - 195);
    // Item 29 starts at 3190, but the content ends at 3290 and the view is 390 wide, so the offset
    // stops at 2900 and the item is not at the left edge.
    view.scrollToItem(IndexPath::forItem(29), CollectionView::ScrollPosition::Left, false);
    EXPECT_EQ(view.contentOffset().x(), view.scrollModel().maximumContentOffset().x());
    // None asks only that the item be visible; item 0 lies off to the left, so the view goes back
    // to 0.
    view.scrollToItem(IndexPath::forItem(0), CollectionView::ScrollPosition::None, false);
    EXPECT_EQ(view.contentOffset().x(), 0);
}

TEST_F(CollectionViewTest, ReloadingAsksTheDataSourceAgain)
{
    CollectionView view(rows(100));
    NumberItems items(10);
    prepare(view, items, QSize(390, 300));
    auto* background = new QWidget;
    view.setBackgroundView(background);

    // A reload of the same items gives each item the cell it had: the one a person was on is
    // still that item's, in every run alike.
    QList<CollectionViewCell*> cells = view.visibleCells();
    // Comparing the cell pointers in order shows that no two items swapped cells. Repeating it
    // catches an order that alternates from one reload to the next.
    for (int i = 0; i < 3; ++i) {
        view.reloadData();
        EXPECT_EQ(view.visibleCells(), cells);
    }

    // Read after the full reloads above, so the difference counts only the request for item 1; its
    // neighbours must not be asked for again.
    const int before = items.cellRequests;
    view.reloadItems({IndexPath::forItem(1)});
    view.layoutIfNeeded();
    EXPECT_EQ(items.cellRequests, before + 1);

    items.count = 1;
    view.reloadData();
    EXPECT_EQ(view.numberOfItems(0), 1);
    EXPECT_EQ(labels(view), QStringList{"0"});
    // The single item left covers 100 of 300, yet the background must fill the whole viewport and
    // survive the reloads.
    EXPECT_EQ(background->geometry(), view.viewport()->rect());
    EXPECT_TRUE(background->isVisible());
}

TEST_F(CollectionViewTest, AnOffsetLeftPastTheEndWhenTheContentShrinksComesBackToTheEnd)
{
    struct Case {
        const char* what;
        int countBefore;
        int scrolledTo; // the item scrolled to the left edge
        int countAfter;
        double offsetAfter;
    };
    // Items are 100 wide with 10 between them in a 390-wide strip: 30 items end at 3290.
    const QList<Case> cases{
        {"fewer items than fill the strip", 30, 29, 2, 0},
        {"fewer items, still wider than the strip", 30, 29, 10, 10 * 110 - 10 - 390},
        {"an offset short of the new end stays", 30, 3, 10, 3 * 110},
    };
    for (const Case& c : cases) {
        CollectionView view(strip());
        NumberItems items(c.countBefore);
        prepare(view, items, QSize(390, 100));
        view.scrollToItem(IndexPath::forItem(c.scrolledTo), CollectionView::ScrollPosition::Left, false);
        // Makes sure the view was scrolled at all; from 0 the first case would pass without any
        // correction.
        ASSERT_GT(view.contentOffset().x(), 0) << c.what;
        items.count = c.countAfter;
        view.reloadData();
        view.layoutIfNeeded();
        EXPECT_EQ(view.contentOffset().x(), c.offsetAfter) << c.what;
        EXPECT_TRUE(view.scrollModel().isWithinBounds()) << c.what;
        if (CollectionViewCell* first = view.cellForItem(IndexPath::forItem(0)); first && c.offsetAfter == 0)
            EXPECT_EQ(first->geometry().left(), 0) << c.what << ": the first thumbnail whole";
    }

    // A view that grows under rows scrolled to their end.
    CollectionView view(rows(100));
    // Ten rows are 1000 high. In a view of 300 the end is at 700, and growing to 600 moves it to
    // 400, so the old offset would leave 300 empty below the last row.
    NumberItems items(10);
    prepare(view, items, QSize(390, 300));
    view.scrollToItem(IndexPath::forItem(9), CollectionView::ScrollPosition::Bottom, false);
    ASSERT_EQ(view.contentOffset().y(), 700);
    view.resize(390, 600);
    view.layoutIfNeeded();
    EXPECT_EQ(view.contentOffset().y(), 400);
}

TEST_F(CollectionViewTest, ADragOnCardsSettlesOnTheCardTheLayoutChooses)
{
    auto layout = std::make_unique<PagingLayout>();
    layout->setInsets(QMarginsF(22, 10, 22, 10));
    layout->setInteritemSpacing(12);
    CollectionView view(std::move(layout));
    NumberItems items(5);
    prepare(view, items, QSize(390, 300));
    EXPECT_EQ(view.contentOffset(), QPointF(0, 0));
    view.setContentOffset(QPointF(-22, -10));
    // The card is the view less the insets: 390 - 44 = 346 wide and 300 - 20 = 280 high. At an
    // offset of minus the insets it lies 22 and 10 inside the view.
    ASSERT_EQ(view.cellForItem(IndexPath::forItem(0))->geometry(), QRect(22, 10, 346, 280));

    // Pulling 200 to the left would leave the offset at 178, between two cards. Cards are 346 + 12
    // = 358 apart, so the next one rests at 358 - 22 = 336.
    KitDriver::drag(view.viewport(), QPointF(300, 150), QPointF(100, 150));
    EXPECT_EQ(view.contentOffset(), QPointF(336, -10));
    EXPECT_EQ(items.calls, (QStringList{"drag", "settled"}));
}

// A strip of 30 items, 110 apart, along the top of the parent.
static CollectionView* stripOn(QWidget* parent, NumberItems& items)
{
    // The parent owns the strip and deletes it, so callers hold a plain pointer that is good only
    // as long as the parent.
    auto* view = new CollectionView(strip(), parent);
    view->registerCell<NumberCell>(QStringLiteral("Number"));
    view->setDataSource(&items);
    view->setGeometry(0, 0, 390, 100);
    view->show();
    view->layoutIfNeeded();
    return view;
}

TEST_F(CollectionViewTest, AStripInAPageThatScrollsLeavesThePlainWheelToThePage)
{
    // A horizontal strip on a list taller than its window, as the home's strips are.
    CollectionView page(rows(44));
    // A hundred rows are 4400 high in a view of 300, so the page has room to scroll. The strip
    // lies in its viewport, so a wheel event it does not accept goes on to the page.
    NumberItems rowItems(100);
    prepare(page, rowItems, QSize(390, 300));
    NumberItems items(30);
    CollectionView* view = stripOn(page.viewport(), items);

    KitDriver::wheel(view->viewport(), QPointF(50, 50), QPoint(0, -120));
    scope.advance(1);
    EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
    EXPECT_GT(page.contentOffset().y(), 0) << "the list took the wheel";

    // A sideways swipe, and Shift with the wheel, move the strip all the same.
    KitDriver::wheel(view->viewport(), QPointF(50, 50), QPoint(-120, 0));
    scope.advance(1);
    // One notch, 120 in wheel units, moves the strip by 40; the Shift case below starts from here
    // and ends at 80.
    EXPECT_EQ(view->contentOffset(), QPointF(40, 0));
    KitDriver::wheel(view->viewport(), QPointF(50, 50), QPoint(0, -120), Qt::ShiftModifier);
    scope.advance(1);
    EXPECT_EQ(view->contentOffset(), QPointF(80, 0));
}

TEST_F(CollectionViewTest, AStripWithNothingAroundItThatScrollsTakesThePlainWheelSideways)
{
    struct Case {
        const char* name;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        double offset;
    };
    const Case cases[] = {
        {"wheel down: on to the right", {0, -120}, {}, 40},
        {"wheel up: back to the left", {0, 120}, {}, 0},
        {"a sideways swipe", {-120, 0}, {}, 40},
        {"Shift and the wheel", {0, -120}, Qt::ShiftModifier, 40},
    };
    for (const Case& c : cases) {
        // A plain widget does not scroll, so here no parent can use the wheel. Each case gets a
        // new sheet and strip, and no offset carries over.
        QWidget sheet;
        sheet.resize(390, 300);
        sheet.show();
        NumberItems items(30);
        CollectionView* view = stripOn(&sheet, items);
        // The wheel-up case starts at 40, since from 0 there would be nothing to go back to and
        // its expected 0 would prove nothing.
        view->setContentOffset(QPointF(c.angle.y() > 0 ? 40 : 0, 0));
        KitDriver::wheel(view->viewport(), QPointF(50, 50), c.angle, c.modifiers);
        scope.advance(1);
        EXPECT_EQ(view->contentOffset(), QPointF(c.offset, 0)) << c.name;

        // A vertical drag with the mouse is still no sideways one.
        const QPointF before = view->contentOffset();
        KitDriver::drag(view->viewport(), QPointF(50, 10), QPointF(50, 90));
        EXPECT_EQ(view->contentOffset(), before) << c.name;
    }
}

TEST_F(CollectionViewTest, ChipsThatWrapMakeTheViewAsTallAsItsContent)
{
    CollectionView view(std::make_unique<AlignedFlowLayout>(AlignedFlowLayout::Horizontal::Left));
    NumberItems items(3);
    items.itemSize = QSizeF(150, 30);
    view.setSizesToContent(true);
    prepare(view, items, QSize(375, 400));
    // Two chips take 310 of 375 and a third would need 470. Two lines of 30 with 10 between them
    // make 70.
    EXPECT_EQ(view.sizeHint().height(), 70); // two lines: 150 + 10 + 150 fit, the third wraps

    items.count = 7;
    // Seven chips at two a line need four lines: 4 x 30 + 3 x 10 = 150. The hint is read with no
    // layout call in between, so it must be up to date once reloadData returns.
    view.reloadData();
    EXPECT_EQ(view.sizeHint().height(), 150);
}

TEST_F(CollectionViewTest, AStripWiderThanItsViewShowsArrowsAtTheEdgesWithMoreBeyond)
{
    CollectionView view(strip());
    NumberItems items(6); // 6 x 110 wide in 390
    prepare(view, items, QSize(390, 100));
    OverflowHint::attach(&view);
    auto* leading = view.findChild<OverflowHint*>("overflowHintLeading");
    auto* trailing = view.findChild<OverflowHint*>("overflowHintTrailing");
    ASSERT_TRUE(leading && trailing);
    // An arrow lies beside the items, never over one (a cell cut by the visible area's edge is
    // cut, not covered).
    auto coversNoCell = [&](const char* when) {
        // Showing or hiding an arrow changes how much room the viewport has, so the layout is
        // brought up to date before the rectangles are compared.
        view.layoutIfNeeded();
        for (OverflowHint* hint : {leading, trailing}) {
            if (!hint->isVisible()) continue;
            EXPECT_FALSE(view.viewport()->geometry().intersects(hint->geometry())) << when;
        }
    };
    EXPECT_FALSE(leading->isVisible());
    EXPECT_TRUE(trailing->isVisible()) << "more lies to the right";
    coversNoCell("at the start");

    // The content is 6 x 110 - 10 = 650 wide, so an offset of 120 is away from both ends.
    view.setContentOffset(QPointF(120, 0));
    EXPECT_TRUE(leading->isVisible() && trailing->isVisible()) << "more on both sides";
    coversNoCell("in the middle");
    view.setContentOffset(QPointF(0, 0));

    // Most of a width per click: twice to the end, where the trailing gutter goes too.
    for (int click = 0; click < 2; ++click) {
        // The tap is fatal on failure because a hidden arrow could not be clicked: the first click
        // must not yet reach the end.
        ASSERT_TRUE(KitDriver::tap(trailing));
        scope.advance(1); // the scroll's own time
        runPending();
    }
    EXPECT_FALSE(trailing->isVisible()) << "the end is in sight";
    EXPECT_EQ(view.contentOffset().x(), view.scrollModel().maximumContentOffset().x());
    EXPECT_TRUE(leading->isVisible());
    coversNoCell("at the end");
    // QRect's right is left + width - 1, so equality means the viewport reaches the view's last
    // column of pixels.
    EXPECT_EQ(view.viewport()->geometry().right(), view.width() - 1) << "no gutter where no arrow shows";

    // Two items are 210 wide in a view of 390, so neither side has anything more to show.
    NumberItems few(2);
    CollectionView fitting(strip());
    prepare(fitting, few, QSize(390, 100));
    OverflowHint::attach(&fitting);
    for (auto* hint : fitting.findChildren<OverflowHint*>()) EXPECT_FALSE(hint->isVisible()) << "everything fits";
}
