// The keyboard in a strip of cells: Tab brings a cell cut by the strip's edge into view, and the
// focus stays on the item that Space chose when the choice draws the strip anew.
#include "platform/kit/base/ModalPresentationStyle.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/lists/OverflowHint.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/platform/kit_views/CollectionFixtures.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Choosing an item draws every cell again, as a strip that highlights the chosen one does.
class ReloadingItems : public NumberItems {
public:
    using NumberItems::NumberItems;
    void didSelectItem(CollectionView& view, const IndexPath& path) override
    {
        chosen = path.item;
        view.reloadData();
    }
    int chosen = -1;
};

// A window whose screen holds one strip of 100-point cells, 390 points wide: the fourth cell is cut.
class KeyboardCollection : public ::testing::Test {
protected:
    void SetUp() override
    {
        scope.show(screen);
        scope.activate();
    }

    CollectionView* makeStrip(NumberItems& items, qreal cellWidth = 100)
    {
        auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
        layout->setItemSize(QSizeF(cellWidth, 40));
        layout->setMinimumLineSpacing(10);
        auto* strip = new CollectionView(std::move(layout), screen->view());
        prepare(*strip, items, QSize(390, 40));
        strip->move(0, 100);
        return strip;
    }

    KitScope scope;
    std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
    Window& window = scope.window();
};

} // namespace

TEST_F(KeyboardCollection, TabShowsACutCellWholeAndSpaceKeepsTheFocusOnTheChosenItem)
{
    ReloadingItems items(8);
    CollectionView* strip = makeStrip(items);

    auto focusedItem = [&]() -> int {
        auto* cell = qobject_cast<CollectionViewCell*>(QApplication::focusWidget());
        const auto path = cell ? strip->indexPathForCell(cell) : std::nullopt;
        return path ? path->item : -1;
    };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedItem(), 3) << "the fourth cell, which the strip's edge cut";
    QWidget* cell = QApplication::focusWidget();
    const QRect frame(cell->mapTo(strip->viewport(), QPoint(0, 0)), cell->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(frame)) << "scrolled into view whole";

    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Space));
    EXPECT_EQ(items.chosen, 3);
    EXPECT_EQ(focusedItem(), 3) << "the focus stays on the chosen item after the strip is drawn anew";
    EXPECT_EQ(window.focusRing()->target(), QApplication::focusWidget()) << "with its ring";
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    EXPECT_EQ(focusedItem(), 4) << "and Tab goes on from there, to an item that was out of sight";
    EXPECT_TRUE(strip->viewport()->rect().contains(QRect(QApplication::focusWidget()->mapTo(strip->viewport(), QPoint(0, 0)),
                                                         QApplication::focusWidget()->size())));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    EXPECT_EQ(focusedItem(), 7) << "to the last item";
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Backtab));
    EXPECT_EQ(focusedItem(), 0) << "and back to the first";
    EXPECT_EQ(strip->contentOffset().x(), 0);
}

// A strip with overflow arrows: the arrow that comes in at the edge a scroll left narrows the room,
// and the focused cell still shows whole beside it.
TEST_F(KeyboardCollection, EveryCellReachedByTabShowsWholeBesideTheOverflowArrows)
{
    NumberItems items(8);
    CollectionView* strip = makeStrip(items);
    OverflowHint::attach(strip);
    QCoreApplication::processEvents();

    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
        QWidget* cell = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<CollectionViewCell*>(cell)) << i;
        const QRect frame(cell->mapTo(strip->viewport(), QPoint(0, 0)), cell->size());
        EXPECT_TRUE(strip->viewport()->rect().contains(frame)) << "cell " << i << " at " << frame.x() << " in a viewport of "
                                                               << strip->viewport()->width();
    }
}

// A screen reader presses a cell it reads, also one whose middle the strip's edge cuts off: the
// press brings the cell into view and chooses it, as Tab and Space would.
TEST_F(KeyboardCollection, AScreenReadersPressChoosesACellCutByTheStripsEdge)
{
    NumberItems items(6);
    CollectionView* strip = makeStrip(items, 150);

    CollectionViewCell* cut = strip->cellForItem(IndexPath::forItem(2));
    ASSERT_TRUE(cut) << "the third cell, from 320 to 470, is drawn";
    ASSERT_GT(cut->mapTo(strip->viewport(), cut->rect().center()).x(), strip->viewport()->width()) << "its middle out of sight";
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(cut);
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(items.calls, QStringList{QStringLiteral("select 2")});
    const QRect frame(cut->mapTo(strip->viewport(), QPoint(0, 0)), cut->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(frame)) << "and shows it whole";
}

namespace {

class ArrowsInLists : public KeyboardCollection {
protected:
    // A list or grid of 40-point-high cells, 200 points high: rows below its fold are not drawn.
    CollectionView* makeList(NumberItems& items, qreal cellWidth)
    {
        auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Vertical);
        layout->setItemSize(QSizeF(cellWidth, 40));
        layout->setMinimumLineSpacing(10);
        layout->setMinimumInteritemSpacing(10);
        auto* list = new CollectionView(std::move(layout), screen->view());
        prepare(*list, items, QSize(390, 200));
        list->move(0, 100);
        return list;
    }
    int focusedItem(CollectionView* list) const
    {
        auto* cell = qobject_cast<CollectionViewCell*>(QApplication::focusWidget());
        const auto path = cell ? list->indexPathForCell(cell) : std::nullopt;
        return path ? path->item : -1;
    }
    // The arrows pressed in turn: the item focused after each.
    QList<int> walk(CollectionView* list, const QList<Qt::Key>& keys)
    {
        QList<int> items;
        for (Qt::Key key : keys) {
            KitDriver::pressKey(&window, key);
            items << focusedItem(list);
        }
        return items;
    }
};

} // namespace

// In a list the arrows go from row to row, into rows below the fold too, which come into sight;
// sideways there is no row to go to.
TEST_F(ArrowsInLists, UpAndDownGoToTheNextRowOfAList)
{
    NumberItems items(10);
    CollectionView* list = makeList(items, 390);
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedItem(list), 0);
    EXPECT_EQ(walk(list, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}),
              (QList<int>{1, 2, 3, 4, 5, 4, 4, 4}));
    QWidget* cell = QApplication::focusWidget();
    EXPECT_TRUE(list->viewport()->rect().contains(QRect(cell->mapTo(list->viewport(), QPoint(0, 0)), cell->size())))
        << "the row come from below the fold shows whole";
    EXPECT_EQ(window.focusRing()->target(), cell) << "with its ring";
    for (int i = 0; i < 9; ++i) KitDriver::pressKey(&window, Qt::Key_Down);
    EXPECT_EQ(focusedItem(list), 9) << "down to the last row, where Down stops";
}

// In a grid each arrow goes to the cell beside or below in its direction, by where the cells stand.
TEST_F(ArrowsInLists, EachArrowGoesToTheNextCellOfAGridInItsDirection)
{
    NumberItems items(12);
    CollectionView* grid = makeList(items, 120); // three cells a row
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedItem(grid), 0);
    EXPECT_EQ(walk(grid, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Left}),
              (QList<int>{1, 4, 7, 10, 9, 9, 6, 6}));
}

// A screen reader's Press on a cell while the keys rest elsewhere: what the cell opens gives the keys
// back to that cell when it closes, also when the cells were drawn anew meanwhile.
TEST_F(KeyboardCollection, WhatACellPressedByAScreenReaderOpensGivesTheKeysBackToIt)
{
    class Opening : public ReloadingItems {
    public:
        using ReloadingItems::ReloadingItems;
        void didSelectItem(CollectionView& view, const IndexPath& path) override
        {
            ReloadingItems::didSelectItem(view, path);
            auto sheet = std::make_shared<ViewController>();
            sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
            auto* inside = new Button(QStringLiteral("inside"), sheet->view());
            inside->setObjectName(QStringLiteral("inside"));
            inside->setGeometry(20, 20, 100, 44);
            presenter->present(sheet, false);
        }
        ViewController* presenter = nullptr;
    };
    Opening items(4);
    items.presenter = screen.get();
    CollectionView* strip = makeStrip(items);
    auto* resting = new Button(QStringLiteral("resting"), screen->view());
    resting->setObjectName(QStringLiteral("resting"));
    resting->setGeometry(20, 20, 100, 44);
    resting->show();
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), resting);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(strip->cellForItem(IndexPath::forItem(2)));
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() != nullptr; }));
    strip->reloadData();
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Escape));
    ASSERT_TRUE(runUntil([&] { return screen->presentedViewController() == nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), strip->cellForItem(IndexPath::forItem(2)));
}
