/*
 * Drives a real table of five rows with simulated taps, swipes, keys, right-clicks and
 * accessibility actions, then reads back what happened. One Names object serves as both data
 * source and delegate: it hands out the cells, heights and swipe actions, and logs selections and
 * deletions in calls, which the tests compare as a list. A deletion, whether it starts from a
 * swipe, the Delete key, a menu or a screen reader, ends in the same handler, which shrinks names
 * before it tells the table. Row numbers therefore shift after a deletion, and later steps must
 * count from the shortened list.
 */
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/lists/SwipeActionsView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "tests/platform/kit_views/CollectionFixtures.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Rows of names; every second row is a tall picture row. Names can be deleted by a swipe.
class Names : public CollectionViewDataSource, public TableViewDelegate {
public:
    // The odd rows, Grace and Barbara, are shown by number cells without their text, yet they
    // count as rows and can be deleted like the others.
    QStringList names{"Ada", "Grace", "Edsger", "Barbara", "Donald"};
    // Log in order of arrival. The tests compare the whole list, so an unwanted extra call fails
    // them as surely as a missing one.
    QStringList calls;
    // Read whenever the actions are asked for, so a test can switch it halfway without touching
    // the table.
    bool deletable = true;

    int numberOfItems(CollectionView&, int) override { return int(names.size()); }
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override
    {
        // The parity test must agree with the one in heightForRow, and the identifiers with those
        // registered in SetUp. A deletion shifts the rows below it, so a name can change from one
        // kind of cell to the other.
        if (path.row() % 2) return view.dequeueReusableCell<NumberCell>(QStringLiteral("Tall"), path);
        auto* cell = view.dequeueReusableCell<TableViewCell>(QStringLiteral("Name"), path);
        // Set on every dequeue, since a reused cell may still hold another row's name.
        cell->textLabel()->setText(names[path.row()]);
        return cell;
    }
    std::optional<double> heightForRow(TableView&, const IndexPath& path) override
    {
        // No value leaves the height to the table, whose own is 44 in these tests.
        return path.row() % 2 ? std::optional<double>(80) : std::nullopt;
    }
    QList<SwipeAction> trailingSwipeActions(TableView& table, const IndexPath& path) override
    {
        if (!deletable) return {};
        SwipeAction remove;
        remove.style = SwipeAction::Style::Destructive;
        remove.title = QStringLiteral("Delete");
        // The handler runs after this method has returned, so the path is copied into it; the
        // table is held by reference and must still exist then.
        remove.handler = [this, &table, path](std::function<void(bool)> done) {
            // Logged before the removal: afterwards the same index would name the next row, or lie
            // past the end if the last row went.
            calls << QStringLiteral("delete %1").arg(names[path.row()]);
            names.removeAt(path.row());
            // The table learns of the deletion after names has shrunk, because numberOfItems
            // answers from names and must already give the new count.
            table.deleteRows({path});
            done(true);
        };
        return {remove};
    }
    void didSelectItem(CollectionView&, const IndexPath& path) override { calls << QStringLiteral("select %1").arg(path.row()); }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both kinds are registered before the first layout, which asks cellForItem for cells by
        // these identifiers.
        table.registerCell<TableViewCell>(QStringLiteral("Name"));
        table.registerCell<NumberCell>(QStringLiteral("Tall"));
        table.setDataSource(&names);
        table.setDelegate(&names);
        // The five rows take 3 x 44 + 2 x 80 = 292 points, so all fit in 600 and no test has to
        // scroll to reach one.
        table.resize(390, 600);
        table.show();
        // Lays out at once, so that a test can read cells and geometry without running the event
        // loop first.
        table.layoutIfNeeded();
    }

    // Declared first, so it is set up before the table and torn down after it.
    KitScope scope;
    TableView table;
    Names names;
};

} // namespace

TEST_F(TableViewTest, RowsOfMixedKindsAndHeights)
{
    const auto cells = table.visibleCells();
    ASSERT_EQ(cells.size(), 5);
    EXPECT_TRUE(qobject_cast<TableViewCell*>(cells[0]));
    EXPECT_TRUE(qobject_cast<NumberCell*>(cells[1]));
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 390, 44));
    EXPECT_EQ(cells[1]->geometry(), QRect(0, 44, 390, 80));
    // The third row starts below one plain and one tall row: 44 + 80 = 124.
    EXPECT_EQ(cells[2]->geometry(), QRect(0, 124, 390, 44));
    EXPECT_EQ(static_cast<TableViewCell*>(cells[2])->textLabel()->text(), "Edsger");

    ASSERT_TRUE(KitDriver::tapItem(&table, IndexPath::forRow(2)));
    EXPECT_EQ(names.calls, QStringList{"select 2"});
    table.deselectRow(IndexPath::forRow(2), true);
    EXPECT_TRUE(table.indexPathsForSelectedItems().isEmpty());
}

TEST_F(TableViewTest, SwipingARowOpensItsActionsAndTheActionRuns)
{
    // Negative is leftwards. Of the distances tried in this file, -20 falls back, -100 opens the
    // row and -300 runs the action.
    ASSERT_TRUE(KitDriver::swipeRow(&table, IndexPath::forRow(2), -100));
    EXPECT_EQ(table.swipedRow(), IndexPath::forRow(2));
    // The offset is counted as positive, while the cell itself moves to a negative x.
    EXPECT_EQ(table.swipeOffset(), SwipeActionsView::kActionWidth);
    EXPECT_EQ(table.cellForRow(IndexPath::forRow(2))->x(), -SwipeActionsView::kActionWidth);
    EXPECT_EQ(table.contentOffset(), QPointF(0, 0)); // the table did not scroll
    Button* remove = table.swipeActionsView()->button(0);
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->currentTitle(), "Delete");
    EXPECT_TRUE(KitDriver::isTappable(remove)) << KitDriver::failureReason().toStdString();

    KitDriver::tap(remove);
    EXPECT_EQ(names.calls, QStringList{"delete Edsger"});
    EXPECT_FALSE(table.swipedRow());
    EXPECT_EQ(table.numberOfItems(0), 4);
}

TEST_F(TableViewTest, AFullSwipePerformsTheFirstActionAndAShortOneCloses)
{
    KitDriver::swipeRow(&table, IndexPath::forRow(0), -20);
    EXPECT_FALSE(table.swipedRow());
    EXPECT_TRUE(names.calls.isEmpty());

    // 300 of the row's 390 points is a full swipe: the handler runs with no tap on the button.
    KitDriver::swipeRow(&table, IndexPath::forRow(0), -300);
    EXPECT_EQ(names.calls, QStringList{"delete Ada"});
    EXPECT_EQ(names.names.first(), "Grace");
}

TEST_F(TableViewTest, ATapElsewhereClosesAnOpenRowWithoutSelecting)
{
    // Opens the row from code, so the test does not depend on a drag.
    ASSERT_TRUE(table.openSwipe(IndexPath::forRow(0)));
    // The tap is spent on closing row 0; passed on, it would log "select 3".
    KitDriver::tapItem(&table, IndexPath::forRow(3));
    EXPECT_FALSE(table.swipedRow());
    EXPECT_TRUE(names.calls.isEmpty());

    // Rows without actions do not move.
    names.deletable = false;
    KitDriver::swipeRow(&table, IndexPath::forRow(0), -200);
    EXPECT_FALSE(table.swipedRow());
    // Opening from code is refused as well, and the refusal is reported by the return value.
    EXPECT_FALSE(table.openSwipe(IndexPath::forRow(0)));
}

TEST_F(TableViewTest, ARowTakesTheKeyboardAsItTakesATap)
{
    const auto cells = table.visibleCells();
    ASSERT_GE(cells.size(), 3);
    EXPECT_EQ(cells[2]->focusPolicy(), Qt::TabFocus) << "a stop of the Tab order";
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(cells[0])->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The key goes straight to the cell, so this test needs neither an active window nor the
    // focus.
    QTest::keyClick(cells[2], Qt::Key_Return);
    QTest::keyClick(cells[0], Qt::Key_Space);
    EXPECT_EQ(names.calls, (QStringList{"select 2", "select 0"}));

    table.setAllowsSelection(false);
    table.reloadData();
    table.layoutIfNeeded();
    // The cells are asked for again, as the list taken before the reload may no longer be the one
    // shown.
    EXPECT_EQ(table.visibleCells().value(0)->focusPolicy(), Qt::NoFocus) << "rows that cannot be selected are no stops";
    // Nor are they pressed by a screen reader, whose Press would land on what their middle holds.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(table.visibleCells().value(0));
    ASSERT_TRUE(row && row->actionInterface());
    EXPECT_FALSE(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(row->role(), QAccessible::ListItem) << "still read as a row";
}

TEST_F(TableViewTest, DeleteKeyAndTheContextMenuDeleteTheRowTheyAreOn)
{
    // Qt gives a widget the keyboard focus only in the active window; without this, focusWidget()
    // below could be null.
    table.activateWindow();
    QApplication::setActiveWindow(&table);
    // Looks the cell up anew at each call, since deletions renumber the rows, and tells whether
    // the focus really arrived.
    auto focusRow = [&](int row) {
        table.cellForRow(IndexPath::forRow(row))->setFocus(Qt::TabFocusReason);
        return table.focusedRow() == IndexPath::forRow(row);
    };

    // Delete on the focused last row; the focus moves up to the row that is last now.
    ASSERT_TRUE(focusRow(4));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(names.calls, QStringList{"delete Donald"});
    // Row 4 was the last of five; four remain, so the last is now row 3.
    EXPECT_EQ(table.focusedRow(), IndexPath::forRow(3));

    // Shift+F10 on a focused row opens its menu with Delete ready for Enter; the focus goes to
    // the row that took the deleted one's place.
    ASSERT_TRUE(focusRow(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(KitDriver::menuItems(), QStringList{"Delete"});
    ASSERT_TRUE(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    // The list was Ada, Grace, Edsger, Barbara, so row 1 was Grace; Edsger moves up into row 1 and
    // takes the focus.
    EXPECT_EQ(names.calls.last(), "delete Grace");
    EXPECT_EQ(table.focusedRow(), IndexPath::forRow(1));

    // A right-click on another row deletes that one, not the focused one.
    ASSERT_TRUE(KitDriver::rightClickAt(table.viewport(), table.cellForRow(IndexPath::forRow(0))->geometry().center()));
    EXPECT_EQ(KitDriver::menuItems(), QStringList{"Delete"});
    ASSERT_TRUE(KitDriver::chooseMenuItem(QStringLiteral("Delete"))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(names.calls.last(), "delete Ada");
    EXPECT_EQ(names.names, (QStringList{"Edsger", "Barbara"}));
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST_F(TableViewTest, RowsWithoutADeleteActionKeepTheKeysAndOpenNoMenu)
{
    names.deletable = false;
    table.activateWindow();
    QApplication::setActiveWindow(&table);
    table.cellForRow(IndexPath::forRow(0))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // The keyboard's own menu key, the other way to ask for what Shift+F10 opens.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    EXPECT_FALSE(QApplication::activePopupWidget());
    KitDriver::rightClickAt(table.viewport(), table.cellForRow(IndexPath::forRow(2))->geometry().center());
    EXPECT_FALSE(QApplication::activePopupWidget());
    // An empty log also shows that neither the keys nor the right-click selected a row.
    EXPECT_TRUE(names.calls.isEmpty());
    EXPECT_EQ(names.names.size(), 5);
}

// A screen reader offers a row's menu as its ShowMenu action, on the row it is on whatever row has
// the focus; a row without a delete action offers none.
TEST_F(TableViewTest, AScreenReaderOpensARowsMenuAsAnAction)
{
    table.activateWindow();
    QApplication::setActiveWindow(&table);
    table.cellForRow(IndexPath::forRow(0))->setFocus(Qt::TabFocusReason);
    // Asks for the interface afresh each time, and gives null when the row has none, hence the
    // assertion before its first use.
    const auto actions = [&](int row) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table.cellForRow(IndexPath::forRow(row)));
        return iface && iface->actionInterface() ? iface->actionInterface() : nullptr;
    };
    ASSERT_TRUE(actions(2));
    ASSERT_TRUE(actions(2)->actionNames().contains(QAccessibleActionInterface::showMenuAction())) << actions(2)->actionNames().join(',').toStdString();
    actions(2)->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(KitDriver::menuItems(), QStringList{"Delete"});
    ASSERT_TRUE(KitDriver::chooseMenuItem(QStringLiteral("Delete"))) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(names.calls, QStringList{"delete Edsger"});

    names.deletable = false;
    // Nothing is reloaded after the switch, so the row must work out its action names when it is
    // asked for them.
    EXPECT_FALSE(actions(0)->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}
