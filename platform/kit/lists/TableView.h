#pragma once

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableLayout.h"
#include "platform/kit/lists/TableViewDelegate.h"

#include <QPointer>

namespace ornivel {

class ItemDeletion;
class SwipeActionsView;

// A collection view of full-width rows (TableLayout). Rows take their heights from the table
// delegate. A row whose delegate offers trailing swipe actions can be pulled open from its
// trailing edge: past half the buttons' width it stays open, past kFullSwipeFraction of the row it
// performs the first action at once (when performsFirstActionWithFullSwipe). A tap on the table,
// or a scroll, closes an open row.
//
// A row the delegate gives a delete action is deleted from the keyboard and the mouse too: Delete
// (or Backspace) on the focused row, or "Delete" in the row's context menu (a right-click on it,
// the Menu key or Shift+F10 on the focused row). After a delete from the keyboard the focus goes
// to the row that took its place.
class TableView : public CollectionView {
    Q_OBJECT
public:
    static constexpr double kFullSwipeFraction = 0.6;

    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableLayout& tableLayout() const { return static_cast<TableLayout&>(collectionLayout()); }
    double rowHeight() const { return tableLayout().rowHeight(); }
    void setRowHeight(double height);
    // Rows measured as they show, counted this high until then (TableLayout).
    double estimatedRowHeight() const { return tableLayout().estimatedRowHeight(); }
    void setEstimatedRowHeight(double height);

    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* tableDelegate() const { return m_tableDelegate.get(); }

    CollectionViewCell* cellForRow(const IndexPath& path) const { return cellForItem(path); }
    std::optional<IndexPath> indexPathForRow(const QPointF& contentPoint) const { return indexPathForItem(contentPoint); }
    void deselectRow(const IndexPath& path, bool animated) { deselectItem(path, animated); }
    void reloadRows(const QList<IndexPath>& paths) { reloadItems(paths); }
    void insertRows(const QList<IndexPath>& paths) { insertItems(paths); }
    void deleteRows(const QList<IndexPath>& paths) { deleteItems(paths); }

    bool performsFirstActionWithFullSwipe() const { return m_fullSwipe; }
    void setPerformsFirstActionWithFullSwipe(bool performs) { m_fullSwipe = performs; }
    std::optional<IndexPath> swipedRow() const { return m_swiped; }
    // How far the open row is pulled aside.
    double swipeOffset() const { return m_reveal; }
    SwipeActionsView* swipeActionsView() const { return m_actionsView; }
    // Opens a row as a swipe would; false when it offers no actions.
    bool openSwipe(const IndexPath& path);
    void closeSwipe();
    // What a tap on the action's button does.
    void performSwipeAction(int index);

    // The row the keyboard is on: the one whose cell has the focus or holds it, else, while the
    // table itself has the focus, the one selected row.
    std::optional<IndexPath> focusedRow() const;
    // Runs the row's delete action; false when it has none.
    bool performDeleteAction(const IndexPath& path);

protected:
    std::optional<QSizeF> itemSizeFor(const IndexPath& path) override;
    QRect cellGeometry(const IndexPath& path, const QRectF& frame) const override;
    bool viewportEvent(QEvent* event) override;
    void didPlaceCells() override;

private:
    class SwipeDelegate;

    void onSwipe();
    void setReveal(double reveal);
    bool beginSwipe(const IndexPath& path);
    double rowWidth() const;
    // The delegate's delete action of a row, closing the swiped row before and after.
    SwipeAction::Handler deleteHandler(const IndexPath& path);

    WeakDelegate<TableViewDelegate> m_tableDelegate;
    std::unique_ptr<SwipeDelegate> m_swipeDelegate;
    PanGestureRecognizer* m_swipePan;
    SwipeActionsView* m_actionsView;
    QList<SwipeAction> m_actions;
    std::optional<IndexPath> m_swiped;
    double m_reveal = 0;
    double m_revealAtStart = 0;
    bool m_fullSwipe = true;
    ItemDeletion* m_deletion;
};

} // namespace ornivel
