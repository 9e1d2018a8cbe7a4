/*
 * Adds rows that can be pulled aside to show action buttons to the base class's cells.
 * SwipeDelegate decides whether a drag may start, onSwipe then picks the row through beginSwipe
 * and follows the drag with setReveal, and performSwipeAction runs the chosen action. One row at
 * most is open: m_swiped, m_reveal and m_actions describe it, and closeSwipe resets the three
 * together. setReveal moves no widget itself but calls updateVisibleCells; the shift is in
 * cellGeometry and the buttons' place in didPlaceCells.
 */
#include "platform/kit/lists/TableView.h"

#include "platform/kit/input/PanGestureRecognizer.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/ItemDeletion.h"
#include "platform/kit/lists/SwipeActionsView.h"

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
        // The cast holds because the table sets this delegate on m_swipePan, a
        // PanGestureRecognizer, and on nothing else.
        auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
        const QPointF t = pan.translation();
        // A tie counts as vertical: a translation of (-10, 10) is refused, (-11, 10) goes on.
        if (std::abs(t.x()) <= std::abs(t.y())) return false;
        // Taking the translation off gives the point where the drag started: now at x 180 after
        // moving -20, it started at 200. The row is looked up there, not under the pointer.
        const QPointF start = pan.location(m_table.viewport()) - t;
        const auto row = m_table.indexPathForItem(m_table.contentPoint(start.toPoint()));
        if (!row) return false;
        // The open row accepts both directions, so it can be dragged shut; a closed row accepts a
        // drag to the left only.
        if (m_table.m_swiped == row) return true;
        auto* d = m_table.tableDelegate();
        return t.x() < 0 && d && !d->trailingSwipeActions(m_table, *row).isEmpty();
    }

private:
    // The table owns this object through m_swipeDelegate.
    TableView& m_table;
};

TableView::TableView(QWidget* parent)
    : CollectionView(std::make_unique<TableLayout>(), parent)
    , m_swipeDelegate(std::make_unique<SwipeDelegate>(*this))
    , m_swipePan(new PanGestureRecognizer(this))
    , m_actionsView(new SwipeActionsView(viewport()))
    , m_deletion(new ItemDeletion(this, [this](const IndexPath& path) { return deleteHandler(path); }))
{
    m_swipePan->setMaximumNumberOfTouches(1);
    m_swipePan->setDelegate(m_swipeDelegate.get());
    m_swipePan->addAction([this](GestureRecognizer&) { onSwipe(); });
    m_actionsView->hide();
    connect(m_actionsView, &SwipeActionsView::triggered, this, &TableView::performSwipeAction);
    // An offset that changes without a drag leaves the row open.
    connect(&scrollModel(), &ScrollModel::offsetChanged, this, [this] {
        if (m_swiped && scrollModel().isDragging()) closeSwipe();
    });
}

// Defaulted here because the header only declares SwipeDelegate, and unique_ptr needs the complete
// type to delete it.
TableView::~TableView() = default;

void TableView::setRowHeight(double height)
{
    tableLayout().setRowHeight(height);
    invalidateLayout();
}

void TableView::setEstimatedRowHeight(double height)
{
    tableLayout().setEstimatedRowHeight(height);
    invalidateLayout();
}

// Both pointers must name the same object: the table asks its typed one about heights and swipe
// actions, the base class gets it as a collection delegate.
void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_tableDelegate.reset(delegate);
    CollectionView::setDelegate(delegate);
}

std::optional<QSizeF> TableView::itemSizeFor(const IndexPath& path)
{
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
    // Rounded just as in didPlaceCells, so that the row's shifted edge and the buttons meet on the
    // same pixel.
    if (m_swiped && *m_swiped == path) geometry.translate(-int(std::lround(m_reveal)), 0);
    return geometry;
}

void TableView::didPlaceCells()
{
    if (!m_swiped || m_reveal <= 0) {
        m_actionsView->hide();
        return;
    }
    const auto attributes = collectionLayout().attributesForItem(*m_swiped);
    if (!attributes) {
        m_actionsView->hide();
        return;
    }
    // The base class's geometry is the unshifted row; this class's own override would count the
    // reveal twice.
    const QRect row = CollectionView::cellGeometry(*m_swiped, attributes->frame);
    const int reveal = int(std::lround(m_reveal));
    // QRect::right() is the last pixel inside, hence the + 1: a row at 0, 400 wide, with a reveal
    // of 80 puts the buttons at 399 + 1 - 80 = 320.
    m_actionsView->setGeometry(row.right() + 1 - reveal, row.top(), reveal, row.height());
    m_actionsView->show();
    m_actionsView->raise();
    // Raised after the buttons, so the pulled row lies above them.
    if (auto* cell = shownCell(*m_swiped)) cell->raise();
}

void TableView::setReveal(double reveal)
{
    // A drag to the right past the closed position gives a negative reveal, which is held at 0.
    m_reveal = std::clamp(reveal, 0.0, rowWidth());
    updateVisibleCells();
}

bool TableView::beginSwipe(const IndexPath& path)
{
    if (m_swiped && *m_swiped == path) return true;
    // Closes another open row before asking for actions, so a false result leaves no row open.
    closeSwipe();
    auto* d = tableDelegate();
    const auto actions = d ? d->trailingSwipeActions(*this, path) : QList<SwipeAction>{};
    if (actions.isEmpty()) return false;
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
    // Reset before updateVisibleCells, so that cellGeometry no longer shifts the row.
    m_swiped.reset();
    m_reveal = 0;
    m_actions.clear();
    m_actionsView->hide();
    updateVisibleCells();
}

void TableView::performSwipeAction(int index)
{
    if (!m_swiped || index < 0 || index >= m_actions.size()) return;
    // A copy, because closeSwipe clears m_actions and the handler may call it while it runs.
    const SwipeAction action = m_actions[index];
    if (!action.handler) {
        closeSwipe();
        return;
    }
    // The row stays open until the handler reports back, which may be after the table is gone; the
    // result itself is not used.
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
        // An open row keeps its reveal, so the drag goes on from there: opened to 160 and dragged
        // 40 to the right, it shows 160 - 40 = 120.
        m_revealAtStart = m_reveal;
        [[fallthrough]];
    }
    case GestureState::Changed:
        if (m_swiped) setReveal(m_revealAtStart - m_swipePan->translation().x());
        break;
    case GestureState::Ended: {
        if (!m_swiped) break;
        const double open = m_actionsView->preferredWidth();
        // The full swipe is tested first because it also exceeds half the buttons' width. With a
        // 400 wide row and 160 of buttons, over 240 performs the first action, over 80 snaps open,
        // and 80 or less closes.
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
    return m_deletion->focusedItem();
}

bool TableView::performDeleteAction(const IndexPath& path)
{
    return m_deletion->perform(path);
}

// An empty handler means the row has no delete action, or one without a handler. Otherwise done is
// passed the handler's result even if the table has gone meanwhile.
SwipeAction::Handler TableView::deleteHandler(const IndexPath& path)
{
    auto* d = tableDelegate();
    const std::optional<SwipeAction> action = d ? d->deleteAction(*this, path) : std::nullopt;
    if (!action || !action->handler) return {};
    return [self = QPointer<TableView>(this), handler = action->handler](std::function<void(bool)> done) {
        if (self) self->closeSwipe();
        handler([self, done](bool performed) {
            if (self) self->closeSwipe();
            done(performed);
        });
    };
}

bool TableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_swiped) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press beside the buttons is used up by closing the row and does not reach the base
        // class.
        if (!m_actionsView->geometry().contains(mouse->position().toPoint())) {
            closeSwipe();
            return true;
        }
    }
    return CollectionView::viewportEvent(event);
}

} // namespace ornivel
