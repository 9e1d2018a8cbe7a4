/*
 * A collection view laid out as rows, with swipe actions at the trailing edge and deletion by key
 * or context menu. One row at most is open: m_swiped names it, m_reveal says how far it is moved
 * aside, and m_actions holds what the strip shows. The pan recognizer drives these through
 * onSwipe(), while cellGeometry() and didPlaceCells() turn them into positions whenever cells are
 * placed. Key and menu deletion meet in runDeleteAction(), which also brings the focus back to a
 * nearby row.
 */
#include "platform/kit/TableView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/Appearance.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/ContextMenuKeys.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/SwipeActionsView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace ornivel {

// A row swipe begins on a horizontal drag over a row that has actions (or over the open row).
class TableView::SwipeDelegate : public GestureRecognizerDelegate {
public:
    explicit SwipeDelegate(TableView& table) : m_table(table) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override
    {
        // The cast holds because this delegate is set on the table's pan recognizer alone.
        auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
        const QPointF t = pan.translation();
        if (std::abs(t.x()) <= std::abs(t.y())) return false;
        // The row is the one where the finger went down, not where it is now: at x 180 after
        // moving by -20, the drag started at 200.
        const QPointF start = pan.location(m_table.viewport()) - t;
        const auto row = m_table.indexPathForItem(m_table.contentPoint(start.toPoint()));
        if (!row) return false;
        // The open row may be dragged either way, so it can also be pushed shut; other rows need a
        // leftward drag and at least one action.
        if (m_table.m_swiped == row) return true;
        auto* d = m_table.tableDelegate();
        return t.x() < 0 && d && !d->trailingSwipeActions(m_table, *row).isEmpty();
    }

private:
    TableView& m_table;
};

TableView::TableView(QWidget* parent)
    : CollectionView(std::make_unique<TableLayout>(), parent)
    , m_swipeDelegate(std::make_unique<SwipeDelegate>(*this))
    , m_swipePan(new PanGestureRecognizer(this))
    , m_actionsView(new SwipeActionsView(viewport()))
{
    ContextMenuKeys::install();
    m_swipePan->setMaximumNumberOfTouches(1);
    m_swipePan->setDelegate(m_swipeDelegate.get());
    m_swipePan->addAction([this](GestureRecognizer&) { onSwipe(); });
    m_actionsView->hide();
    connect(m_actionsView, &SwipeActionsView::triggered, this, &TableView::performSwipeAction);
    connect(&scrollModel(), &ScrollModel::offsetChanged, this, [this] {
        // Only scrolling by drag closes the open row; an offset changed by code leaves it open.
        if (m_swiped && scrollModel().isDragging()) closeSwipe();
    });
}

// Defined here because destroying the swipe delegate needs its complete class, which this file
// holds.
TableView::~TableView() = default;

void TableView::setRowHeight(double height)
{
    tableLayout().setRowHeight(height);
    invalidateLayout();
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    // The table and its base class each keep the delegate, so both must be set together.
    m_tableDelegate.reset(delegate);
    CollectionView::setDelegate(delegate);
}

std::optional<QSizeF> TableView::itemSizeFor(const IndexPath& path)
{
    // The width of 0 is a placeholder, as TableLayout reads only the height. Without a height from
    // the delegate the base class decides.
    if (auto* d = tableDelegate())
        if (const auto height = d->heightForRow(*this, path)) return QSizeF(0, *height);
    return CollectionView::itemSizeFor(path);
}

double TableView::rowWidth() const
{
    return viewport()->width();
}

QRect TableView::cellGeometry(const IndexPath& path, const QRectF& frame) const
{
    QRect geometry = CollectionView::cellGeometry(path, frame);
    // The shift is applied here and not to the cell directly, so a new layout pass keeps the row
    // open.
    if (m_swiped && *m_swiped == path) geometry.translate(-int(std::lround(m_reveal)), 0);
    return geometry;
}

void TableView::didPlaceCells()
{
    if (!m_swiped || m_reveal <= 0) {
        m_actionsView->hide();
        return;
    }
    // The open row may have gone from the layout, for example after a reload; the strip then has
    // no place and is hidden.
    const auto attributes = collectionLayout().attributesForItem(*m_swiped);
    if (!attributes) {
        m_actionsView->hide();
        return;
    }
    // The base class geometry is the row without its shift, whose right edge the strip keeps to.
    const QRect row = CollectionView::cellGeometry(*m_swiped, attributes->frame);
    const int reveal = int(std::lround(m_reveal));
    // QRect::right() is the last pixel inside, hence the + 1. A row 320 wide at x 0 with a reveal
    // of 80 puts the strip at 240, 80 wide, just where the cell moved away.
    m_actionsView->setGeometry(row.right() + 1 - reveal, row.top(), reveal, row.height());
    m_actionsView->show();
    m_actionsView->raise();
    if (auto* cell = shownCell(*m_swiped)) cell->raise();
}

void TableView::setReveal(double reveal)
{
    m_reveal = std::clamp(reveal, 0.0, rowWidth());
    updateVisibleCells();
}

bool TableView::beginSwipe(const IndexPath& path)
{
    // A row that is already open keeps its actions and its reveal, so a second drag goes on from
    // there.
    if (m_swiped && *m_swiped == path) return true;
    closeSwipe();
    auto* d = tableDelegate();
    const auto actions = d ? d->trailingSwipeActions(*this, path) : QList<SwipeAction>{};
    if (actions.isEmpty()) return false;
    // The list is kept as shown, so an index from the strip refers to the same action even if the
    // delegate would now answer differently.
    m_actions = actions;
    m_actionsView->setActions(actions);
    m_swiped = path;
    return true;
}

bool TableView::openSwipe(const IndexPath& path)
{
    if (!beginSwipe(path)) return false;
    setReveal(m_actionsView->preferredWidth());
    return true;
}

void TableView::closeSwipe()
{
    if (!m_swiped) return;
    // The state is cleared before the cells are updated, so that they are placed without the
    // shift.
    m_swiped.reset();
    m_reveal = 0;
    m_actions.clear();
    m_actionsView->hide();
    updateVisibleCells();
}

void TableView::performSwipeAction(int index)
{
    if (!m_swiped || index < 0 || index >= m_actions.size()) return;
    // Copied, because closeSwipe() empties m_actions and may run while the handler is still at
    // work.
    const SwipeAction action = m_actions[index];
    if (!action.handler) {
        closeSwipe();
        return;
    }
    // The handler may report back after the table is gone; the guarded pointer turns that into
    // nothing. The row closes whether or not the action was carried out.
    QPointer<TableView> self(this);
    action.handler([self](bool) {
        if (self) self->closeSwipe();
    });
}

void TableView::onSwipe()
{
    switch (m_swipePan->state()) {
    case GestureState::Began: {
        const QPointF start = m_swipePan->location(viewport()) - m_swipePan->translation();
        const auto row = indexPathForItem(contentPoint(start.toPoint()));
        if (!row || !beginSwipe(*row)) return;
        // 0 for a row just opened, or the current reveal for one already open. The case falls
        // through so that the movement made so far shows at once.
        m_revealAtStart = m_reveal;
        [[fallthrough]];
    }
    case GestureState::Changed:
        // Moving left is negative, so it is subtracted: a start of 80 and a drag of +30 to the
        // right leave 50.
        if (m_swiped) setReveal(m_revealAtStart - m_swipePan->translation().x());
        break;
    case GestureState::Ended: {
        if (!m_swiped) break;
        const double open = m_actionsView->preferredWidth();
        // The full swipe is tested first, since so wide a reveal could also pass the halfway test.
        // With a strip 80 wide and no full swipe, letting go at 50 opens the row and at 40 closes
        // it.
        if (m_fullSwipe && m_reveal > rowWidth() * kFullSwipeFraction) performSwipeAction(0);
        else if (m_reveal > open / 2) setReveal(open);
        else closeSwipe();
        break;
    }
    case GestureState::Cancelled:
        closeSwipe();
        break;
    default:
        break;
    }
}

std::optional<IndexPath> TableView::focusedRow() const
{
    if (!hasFocusInside()) return std::nullopt;
    QWidget* focused = QApplication::focusWidget();
    // Walks up from the focused widget, so a control inside a cell also stands for its row.
    for (QWidget* w = focused; w && w != this; w = w->parentWidget())
        if (auto* cell = qobject_cast<CollectionViewCell*>(w))
            if (const auto path = indexPathForCell(cell)) return path;
    if (focused != this && focused != viewport()) return std::nullopt;
    const QList<IndexPath> selected = indexPathsForSelectedItems();
    // With the focus on the table itself, only a single selected row is a clear answer; none or
    // several give no row.
    if (selected.size() == 1) return selected.first();
    return std::nullopt;
}

bool TableView::hasFocusInside() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == this || isAncestorOf(focused));
}

bool TableView::performDeleteAction(const IndexPath& path)
{
    // The focus is noted before the handler runs, since removing the row can take the focused cell
    // with it.
    return runDeleteAction(path, hasFocusInside());
}

bool TableView::runDeleteAction(const IndexPath& path, bool refocus)
{
    auto* d = tableDelegate();
    const std::optional<SwipeAction> action = d ? d->deleteAction(*this, path) : std::nullopt;
    // False lets the caller pass the key on. True means that the handler was called, not that the
    // row is already deleted.
    if (!action || !action->handler) return false;
    closeSwipe();
    QPointer<TableView> self(this);
    action->handler([self, path, refocus](bool performed) {
        if (!self) return;
        self->closeSwipe();
        // A deletion that was not carried out, or one started with the focus elsewhere, leaves the
        // focus alone.
        if (!performed || !refocus) return;
        self->focusRowNear(path);
        // A table that reloads on the next turn (after its store tells it) takes the row from
        // under the focus again; the focus comes back once that is done.
        MainQueue::async(self.data(), [self, path] {
            if (self) self->focusRowNear(path);
        });
    });
    return true;
}

void TableView::focusRowNear(const IndexPath& path)
{
    // Brings the layout up to date first, so that the row is looked up among the cells as they are
    // after the deletion.
    layoutIfNeeded();
    const int count = path.section < numberOfSections() ? numberOfItems(path.section) : 0;
    if (count <= 0) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // The row that moved up into the gap takes the focus. After deleting item 4 of 5, four are
    // left, so min(4, 3) picks the new last row.
    const IndexPath next = IndexPath::forRow(std::min(path.item, count - 1), path.section);
    // Scrolling comes before the lookup, as a row out of sight may have no cell to focus. If there
    // is still none, the table takes the focus.
    scrollToItem(next, ScrollPosition::None, false);
    if (CollectionViewCell* cell = cellForRow(next)) cell->setFocus(Qt::OtherFocusReason);
    else setFocus(Qt::OtherFocusReason);
}

void TableView::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is dropped so that Delete on the keypad works too; with Shift, Ctrl or
    // another modifier the key goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && modifiers == Qt::NoModifier) {
        if (const auto row = focusedRow(); row && performDeleteAction(*row)) {
            event->accept();
            return;
        }
    }
    CollectionView::keyPressEvent(event);
}

void TableView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // A menu asked for by key belongs to the focused row, one asked for by mouse to the row under
    // the pointer.
    const std::optional<IndexPath> row =
        fromKeyboard ? focusedRow() : indexPathForRow(contentPoint(viewport()->mapFromGlobal(event->globalPos())));
    auto* d = tableDelegate();
    if (!row || !d || !d->deleteAction(*this, *row)) {
        // Without a row that can be deleted there is no menu, and the event goes on to the parent.
        event->ignore();
        return;
    }
    showRowMenu(*row, event->globalPos(), fromKeyboard);
    event->accept();
}

void TableView::showRowMenu(const IndexPath& path, const QPoint& globalPoint, bool fromKeyboard)
{
    if (m_rowMenu) m_rowMenu->close();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowContextMenu"));
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself on closing, or with the table as its parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A menu is a window of its own and takes no colours from the table's window.
    menu->setPalette(Appearance::palette(Appearance::styleOf(this)));
    QAction* remove = menu->addAction(localized(QStringLiteral("Delete")));
    // Read before the menu opens, so that the menu cannot change the answer.
    const bool refocus = hasFocusInside();
    connect(remove, &QAction::triggered, this, [this, path, refocus] { runDeleteAction(path, refocus); });
    // From the keyboard, Enter chooses it at once.
    if (fromKeyboard) menu->setActiveAction(remove);
    m_rowMenu = menu;
    menu->popup(globalPoint);
}

bool TableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_swiped) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The strip is a child of the viewport, so its geometry and the mouse position share the
        // same coordinates.
        if (!m_actionsView->geometry().contains(mouse->position().toPoint())) {
            closeSwipe();
            // The press that closes a row is used up, so it does not also select a row or start a
            // drag. Presses on the strip go through.
            return true;
        }
    }
    return CollectionView::viewportEvent(event);
}

} // namespace ornivel
