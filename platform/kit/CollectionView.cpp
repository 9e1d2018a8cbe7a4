/*
 * Shows the items of a data source as cells placed by a layout object, keeping widgets for what
 * the visible rectangle needs and recycling the rest. Changes set dirty flags and post one layout
 * event; layoutPass() then refreshes the counts, lets the layout prepare, hands the content size
 * to the scroll model and calls updateVisibleCells(), which swaps the cells. A changed scroll
 * offset goes straight to updateVisibleCells(), without a new prepare. Both passes share
 * m_inLayout as a guard against re-entry, and queries run a pending pass first so that they answer
 * from current data.
 */
#include "platform/kit/CollectionView.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/CollectionViewLayoutSource.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/ViewOverflowScroll.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ornivel {

namespace {

QEvent::Type layoutEventType()
{
    // Registered once, on first use, so that the event posted by setNeedsLayout() and the test in
    // event() compare the same number.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Whole-pixel geometry whose edges round the same way as the neighbours' edges.
QRect snapped(const QRectF& r)
{
    // The width comes from rounded edges, not from a rounded width. A frame from 10.4 to 30.6
    // becomes 10 to 31, and a neighbour starting at 30.6 starts at 31 too; rounding the width 20.2
    // to 20 would leave a gap of one pixel.
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

} // namespace

// A drag scrolls only along an axis the content can move on, so that a horizontal strip inside
// a vertical list leaves vertical drags (and wheel turns) to the list. A sideways swipe or
// Shift+wheel always moves a strip; a plain wheel turn moves it too when nothing around it
// scrolls up and down, since the wheel would otherwise do nothing there.
class CollectionView::PanDelegate : public GestureRecognizerDelegate {
public:
    explicit PanDelegate(CollectionView& view) : m_view(view) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override
    {
        // The answer is worked out as a gesture asks to begin and kept in sideways, so applied()
        // treats all later movement of that gesture alike. A tie between the axes counts as
        // vertical, as it does in shouldBeginScrolling().
        const QPointF t = m_view.m_pan->translation();
        sideways = m_view.m_pan->isScrolling() && std::abs(t.y()) >= std::abs(t.x()) && m_view.m_scroll->isScrollEnabled()
                && m_view.m_scroll->canScrollHorizontally() && !m_view.m_scroll->canScrollVertically() && !enclosedByVerticalScroll();
        return sideways || m_view.shouldBeginScrolling(t);
    }

    // The movement the content makes: a vertical wheel turn becomes a sideways one (down moves on
    // to the items on the right, as Shift+wheel does).
    QPointF applied(const QPointF& movement) const
    {
        // Both parts are added so that no sideways movement is lost: (3, -40) becomes (-37, 0).
        return sideways ? QPointF(movement.x() + movement.y(), 0) : movement;
    }

    bool sideways = false;

private:
    bool enclosedByVerticalScroll() const
    {
        for (const QWidget* w = m_view.parentWidget(); w; w = w->parentWidget()) {
            // Tested before the general scroll area, because a CollectionView is one too but
            // scrolls through its model, and its scroll bars say nothing about whether it can
            // move.
            if (const auto* list = qobject_cast<const CollectionView*>(w)) {
                if (list->m_scroll->isScrollEnabled() && list->m_scroll->canScrollVertically()) return true;
            } else if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
                // A ScrollView can have scrolling switched off while its bar still has a range, so
                // its switch is asked as well; for other areas the range of the bar decides.
                const auto* page = qobject_cast<const ScrollView*>(w);
                const QScrollBar* bar = area->verticalScrollBar();
                if ((!page || page->isScrollEnabled()) && bar && bar->maximum() > bar->minimum()) return true;
            }
            if (const ViewOverflowScroll* overflow = ViewOverflowScroll::of(w); overflow && overflow->maximumOffset() > 0)
                return true;
        }
        return false;
    }

    CollectionView& m_view;
};

CollectionView::CollectionView(std::unique_ptr<CollectionLayout> layout, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_layout(std::move(layout))
    , m_panDelegate(std::make_unique<PanDelegate>(*this))
    , m_scroll(new ScrollModel(this))
    , m_pan(new PanGestureRecognizer(this))
    , m_pool(viewport())
{
    // Built in the body, once the initialisers have made m_scroll. Item sizes are asked for
    // through the callback, so they come from whichever delegate is set at that moment.
    m_source = std::make_unique<CollectionViewLayoutSource>(*this, *m_scroll, m_counts,
                                                            [this](const IndexPath& path) { return itemSizeFor(path); });
    // The passes use m_layout without a null check, so there must be one from the start;
    // setCollectionLayout() keeps this rule by ignoring null.
    Q_ASSERT(m_layout);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    m_scroll->setView(this);
    m_pan->setDelegate(m_panDelegate.get());
    m_pan->addAction([this](GestureRecognizer&) { onPan(); });
    connect(m_scroll, &ScrollModel::offsetChanged, this, [this] {
        // Offset changes caused by layoutPass() itself are skipped, since that pass ends with its
        // own call of updateVisibleCells().
        if (!m_inLayout) updateVisibleCells();
    });
    m_scroll->setTargetAdjuster([this](const QPointF& proposed, const QPointF& velocity) {
        // Lets the layout choose where a scroll comes to rest, for instance on an item's edge.
        // m_layout is read at each call, so a layout set later takes over without a new adjuster.
        return m_layout->targetContentOffset(proposed, velocity, *m_source);
    });
    setNeedsLayout();
}

CollectionView::~CollectionView()
{
    // Cells are children of the viewport and go with it; the delegates are told nothing more.
    m_delegate.reset(nullptr);
    m_dataSource.reset(nullptr);
    // The scroll model is a child object and is destroyed after this body has run, so it has to
    // let go of the delegate here.
    m_scroll->setDelegate(nullptr);
}

void CollectionView::setCollectionLayout(std::unique_ptr<CollectionLayout> layout)
{
    // Null keeps the current layout. Cells on show are not recycled by a change of layout: those
    // the new one still wants are moved to their new frames.
    if (!layout) return;
    m_layout = std::move(layout);
    invalidateLayout();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource.reset(dataSource);
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate)
{
    m_delegate.reset(delegate);
    // The scroll model reports to the same delegate. The layout is prepared again because item
    // sizes come from the delegate.
    m_scroll->setDelegate(delegate);
    invalidateLayout();
}

void CollectionView::registerCell(const QString& reuseIdentifier, CellFactory factory)
{
    m_pool.registerCell(reuseIdentifier, std::move(factory));
}

void CollectionView::registerSupplementaryView(LayoutAttributes::Kind kind, const QString& reuseIdentifier, CellFactory factory)
{
    m_pool.registerSupplementary(kind, reuseIdentifier, std::move(factory));
}

CollectionViewCell* CollectionView::dequeueReusableCell(const QString& reuseIdentifier, const IndexPath&)
{
    // The index path plays no part: any pooled cell of this identifier may be returned, so the
    // data source has to configure it completely.
    return m_pool.dequeue(reuseIdentifier);
}

CollectionViewCell* CollectionView::dequeueReusableSupplementaryView(LayoutAttributes::Kind kind, const QString& reuseIdentifier,
                                                                     const IndexPath&)
{
    return m_pool.dequeueSupplementary(kind, reuseIdentifier);
}

// --- passes -----------------------------------------------------------------------------------

void CollectionView::setNeedsLayout()
{
    // Set even when an event is already on its way, so that the next pass runs although sizes and
    // counts are unchanged. Ten calls in one turn of the event loop still post one event.
    m_cellsDirty = true;
    if (m_layoutPosted) return;
    m_layoutPosted = true;
    QCoreApplication::postEvent(this, new QEvent(layoutEventType()));
}

void CollectionView::reloadData()
{
    // The old cells stay in place until the next pass, where the invalid counts lead to
    // recycleAll(). The selection is dropped at once, since its index paths may mean other items
    // afterwards.
    m_countsValid = false;
    m_prepareNeeded = true;
    m_selected.clear();
    setNeedsLayout();
}

void CollectionView::reloadItems(const QList<IndexPath>& paths)
{
    for (const IndexPath& path : paths) {
        // Once out of m_cells, a path looks new to updateVisibleCells(), which asks the data
        // source for its cell again. Paths without a cell, and repeated ones, are skipped. Counts
        // and selection stay as they are, so inserted or removed items need reloadData().
        CollectionViewCell* cell = m_cells.take(path);
        if (!cell) continue;
        // Must come before recycling, while the focused control can still be found inside the
        // cell.
        holdFocus(cell, path);
        if (auto* d = delegate()) d->didEndDisplayingCell(*this, *cell, path);
        m_pool.recycle(cell);
    }
    m_prepareNeeded = true;
    setNeedsLayout();
}

void CollectionView::invalidateLayout()
{
    m_prepareNeeded = true;
    setNeedsLayout();
}

void CollectionView::layoutIfNeeded()
{
    layoutPass();
}

bool CollectionView::event(QEvent* event)
{
    if (event->type() == layoutEventType()) {
        // Cleared before the pass, so that a setNeedsLayout() made by a callback during it posts a
        // new event.
        m_layoutPosted = false;
        layoutPass();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CollectionView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::AltModifier) {
        // Keys pressed with Alt are left for the parent widgets instead of being used up by the
        // scroll area.
        event->ignore();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CollectionView::reloadCounts()
{
    // Negative answers count as zero: two sections reporting 3 and -1 give the counts 3 and 0.
    // Without a data source the list stays empty but still becomes valid, so it isn't asked for
    // again at each pass.
    m_counts.clear();
    if (auto* ds = dataSource()) {
        const int sections = std::max(0, ds->numberOfSections(*this));
        for (int s = 0; s < sections; ++s) m_counts << std::max(0, ds->numberOfItems(*this, s));
    }
    m_countsValid = true;
}

void CollectionView::layoutPass()
{
    // Callbacks made during a pass may query the view, and every query calls this method.
    // Returning here lets them read the state reached so far instead of recursing.
    if (m_inLayout) return;
    const QSizeF viewportSize = viewport()->size();
    const bool needed = !m_countsValid || m_prepareNeeded || m_cellsDirty || viewportSize != m_scroll->boundsSize() ||
                        m_layout->shouldInvalidateForBoundsChange(m_preparedBounds, viewportSize);
    if (!needed) return;
    // Flags are cleared before the work they stand for, so that a request made by a callback in
    // the meantime survives for the next pass.
    m_cellsDirty = false;
    m_inLayout = true;
    if (!m_countsValid) {
        // Cells are given back before the new counts are read, as their index paths belong to the
        // old data.
        recycleAll();
        reloadCounts();
        m_prepareNeeded = true;
    }
    const QSizeF bounds = viewport()->size();
    // The scroll model gets its bounds before prepare(), because the layout's source is built on
    // that model.
    m_scroll->setBoundsSize(bounds);
    if (m_prepareNeeded || m_layout->shouldInvalidateForBoundsChange(m_preparedBounds, bounds)) {
        m_prepareNeeded = false;
        m_preparedBounds = bounds;
        m_layout->prepare(*m_source);
        // Insets are settled before the content size, so that the scroll model takes the new size
        // with the insets that go with it.
        applyLayoutRequests();
        const QSizeF before = m_scroll->contentSize();
        m_scroll->setContentSize(m_layout->contentSize());
        if (before != m_scroll->contentSize()) {
            if (m_sizesToContent) updateGeometry();
            // A handler may ask for contentSize() here: the nested pass returns at once and the
            // model already holds the new value.
            emit contentSizeChanged(m_scroll->contentSize());
        }
    }
    placeBackground();
    // Released before updateVisibleCells(), which would otherwise return without placing anything.
    m_inLayout = false;
    updateVisibleCells();
}

void CollectionView::applyLayoutRequests()
{
    // An inset the layout asks for wins over the one set by the caller. The caller's is kept in
    // m_userInset and returns once a layout asks for none.
    m_scroll->setContentInset(m_layout->preferredContentInset().value_or(m_userInset));
    if (const auto rate = m_layout->preferredDecelerationRate()) m_scroll->setDecelerationRate(*rate);
}

void CollectionView::recycleAll()
{
    // Focus is noted for all cells before any is recycled. At most one cell holds it; the call
    // does nothing for the others.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) holdFocus(it.value(), it.key());
    // m_cells is emptied before the delegate hears of the cells, so a lookup made from that
    // callback no longer finds a cell about to be reused.
    const auto cells = m_cells;
    m_cells.clear();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        if (auto* d = delegate()) d->didEndDisplayingCell(*this, *it.value(), it.key());
        m_pool.recycle(it.value());
    }
    const auto supplementary = m_supplementary;
    m_supplementary.clear();
    for (CollectionViewCell* view : supplementary) m_pool.recycle(view);
}

QRect CollectionView::cellGeometry(const IndexPath&, const QRectF& frame) const
{
    // Turns content coordinates into viewport coordinates: with the content scrolled down by 250,
    // a frame at 300 lands at 50.
    return snapped(frame.translated(-m_scroll->contentOffset()));
}

void CollectionView::updateVisibleCells()
{
    // Without valid counts the layout may describe items that no longer exist, so scrolling waits
    // for the next layoutPass().
    if (m_inLayout || !m_countsValid) return;
    m_inLayout = true;
    // Asked for before the content size is compared below, because a measuring layout may change
    // its size while it answers.
    const QList<LayoutAttributes> wanted = m_layout->attributesInRect(m_scroll->visibleRect());
    // A layout that measures its elements as they show (a table's estimated rows) grows or
    // shrinks as it goes.
    if (m_layout->measuresAsItShows() && m_layout->contentSize() != m_scroll->contentSize()) {
        m_scroll->setContentSize(m_layout->contentSize());
        if (m_sizesToContent) updateGeometry();
        emit contentSizeChanged(m_scroll->contentSize());
    }
    QSet<IndexPath> wantedCells;
    // Supplementary views are keyed by kind and section, which allows one view of each kind per
    // section.
    QSet<QPair<int, int>> wantedSupplementary;
    for (const LayoutAttributes& a : wanted) {
        if (a.isCell()) wantedCells.insert(a.indexPath);
        else wantedSupplementary.insert({int(a.kind), a.indexPath.section});
    }
    // Cells that left go to their pools first, so that the new ones can reuse them.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (wantedCells.contains(it.key())) {
            ++it;
            continue;
        }
        CollectionViewCell* cell = it.value();
        const IndexPath path = it.key();
        // Erased before the delegate is told, so that the view no longer counts this cell among
        // its visible ones.
        it = m_cells.erase(it);
        if (auto* d = delegate()) d->didEndDisplayingCell(*this, *cell, path);
        m_pool.recycle(cell);
    }
    for (auto it = m_supplementary.begin(); it != m_supplementary.end();) {
        if (wantedSupplementary.contains(it.key())) {
            ++it;
            continue;
        }
        m_pool.recycle(it.value());
        it = m_supplementary.erase(it);
    }

    auto* ds = dataSource();
    for (const LayoutAttributes& a : wanted) {
        if (a.isCell()) {
            CollectionViewCell* cell = m_cells.value(a.indexPath);
            const bool fresh = !cell;
            if (fresh) {
                // Without a data source no new cells appear, but those already in place are still
                // moved. A null cell leaves its place empty and is asked for again in the next
                // update.
                if (!ds) continue;
                cell = ds->cellForItem(*this, a.indexPath);
                if (!cell) continue;
                if (cell->parentWidget() != viewport()) cell->setParent(viewport());
                m_cells.insert(a.indexPath, cell);
                // Set for either outcome, so that a reused cell matches m_selected whatever item
                // it showed before.
                cell->setSelected(m_selected.contains(a.indexPath));
                // A cell that a tap selects is a stop of the keyboard's Tab order too.
                if (cell->focusPolicy() == Qt::NoFocus || cell->focusPolicy() == Qt::TabFocus)
                    cell->setFocusPolicy(m_allowsSelection && delegate() ? Qt::TabFocus : Qt::NoFocus);
            }
            // Cells that stayed are moved too, since their frames are fixed in the content while
            // the offset changes.
            cell->setGeometry(cellGeometry(a.indexPath, a.frame));
            if (fresh) {
                // Shown after it has its geometry, so that it doesn't appear at the place of its
                // former item first. The delegate then hears of a cell already on show.
                cell->show();
                if (auto* d = delegate()) d->willDisplayCell(*this, *cell, a.indexPath);
            }
        } else {
            const QPair<int, int> key{int(a.kind), a.indexPath.section};
            CollectionViewCell* view = m_supplementary.value(key);
            if (!view) {
                if (!ds) continue;
                view = ds->supplementaryView(*this, a.kind, a.indexPath);
                if (!view) continue;
                if (view->parentWidget() != viewport()) view->setParent(viewport());
                m_supplementary.insert(key, view);
                view->show();
            }
            view->setGeometry(snapped(a.frame.translated(-m_scroll->contentOffset())));
        }
    }
    // Released first, because restoring focus and didPlaceCells() can lead to scrolling or queries
    // that need a pass of their own.
    m_inLayout = false;
    restoreHeldFocus();
    didPlaceCells();
}

void CollectionView::holdFocus(const CollectionViewCell* cell, const IndexPath& path)
{
    QWidget* focused = QApplication::focusWidget();
    // Focus elsewhere leaves an earlier note untouched, so calling this for cell after cell
    // doesn't erase what one of them recorded.
    if (!focused || (focused != cell && !cell->isAncestorOf(focused))) return;
    QStringList names;
    // Collects object names from the cell down to the control: a field "name" in a box "form"
    // gives form, name. The list is empty when the cell itself has the focus.
    for (QWidget* w = focused; w != cell; w = w->parentWidget()) names.prepend(w->objectName());
    m_heldFocus = HeldFocus{path, names};
}

void CollectionView::restoreHeldFocus()
{
    // Taken out at once, so one recycling leads to one attempt, even when the item is no longer
    // shown.
    const std::optional<HeldFocus> held = std::exchange(m_heldFocus, std::nullopt);
    if (!held) return;
    // Follows the noted names down from the item's new cell, which is usually another widget than
    // before. A step without a name can't be told from its siblings, so the search gives up there.
    QWidget* target = m_cells.value(held->item);
    for (const QString& name : held->names)
        if (target) target = name.isEmpty() ? nullptr : target->findChild<QWidget*>(name);
    if (!target) return;
    // Unless the focus found a place of its own meanwhile. A cell shows what it holds as its
    // item is configured, which may be a turn later.
    const auto refocus = [](QWidget* control) {
        const QWidget* now = QApplication::focusWidget();
        // Focus on the window itself or on a hidden widget counts as none. True means there is
        // nothing left to do, false that the control can't take the focus yet.
        if (now && now != control->window() && now->isVisible()) return true;
        if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus) return false;
        control->setFocus(Qt::OtherFocusReason);
        return true;
    };
    // A single second try. With the target as context, the timer's call is dropped if the control
    // is destroyed first.
    if (!refocus(target)) QTimer::singleShot(0, target, [refocus, target] { refocus(target); });
}

// --- queries ----------------------------------------------------------------------------------

int CollectionView::numberOfSections() const
{
    // The pass changes cached state behind a const query, hence the cast. When nothing is pending
    // it returns after its checks, so repeated queries stay cheap.
    const_cast<CollectionView*>(this)->layoutPass();
    return int(m_counts.size());
}

int CollectionView::numberOfItems(int section) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    return section >= 0 && section < m_counts.size() ? m_counts[section] : 0;
}

QList<CollectionViewCell*> CollectionView::visibleCells() const
{
    QList<CollectionViewCell*> out;
    for (const IndexPath& path : indexPathsForVisibleItems()) out << m_cells.value(path);
    return out;
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    const_cast<CollectionView*>(this)->layoutPass();
    QList<IndexPath> paths = m_cells.keys();
    // Sorted, so that callers get the items in index path order whatever the order of m_cells.
    std::sort(paths.begin(), paths.end());
    return paths;
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& path) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    return m_cells.value(path);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    // Searches just the cells on show; a pooled cell, or one of another view, gives no path.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it.value() == cell) return it.key();
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItem(const QPointF& point) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    // The small rectangle merely fetches candidates and may touch a neighbour, so the frame itself
    // decides. QRectF::contains() includes the edges, so a point at 50 between items 0 to 50 and
    // 50 to 100 goes to the one the layout lists first.
    for (const LayoutAttributes& a : m_layout->attributesInRect(QRectF(point, QSizeF(1, 1))))
        if (a.isCell() && a.frame.contains(point)) return a.indexPath;
    return std::nullopt;
}

std::optional<LayoutAttributes> CollectionView::layoutAttributesForItem(const IndexPath& path) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    return m_layout->attributesForItem(path);
}

QSizeF CollectionView::contentSize() const
{
    const_cast<CollectionView*>(this)->layoutPass();
    return m_scroll->contentSize();
}

void CollectionView::scrollToItem(const IndexPath& path, ScrollPositions position, bool animated)
{
    const auto attributes = layoutAttributesForItem(path);
    if (!attributes) {
        Diagnostics::log(QStringLiteral("scrollToItem"), QStringLiteral("no item %1 in section %2").arg(path.item).arg(path.section));
        return;
    }
    const QRectF f = attributes->frame;
    const QMarginsF inset = m_scroll->contentInset();
    const QSizeF size = m_scroll->boundsSize();
    // Starts from the current offset, so an axis without a flag doesn't move.
    QPointF target = m_scroll->contentOffset();
    // Edges are aligned inside the inset. An item from 300 to 500 in a view 320 wide with insets
    // of 16 gives 284 for Left and 500 - 320 + 16 = 196 for Right. If several flags are set for an
    // axis, the first one tested wins.
    if (position.testFlag(ScrollPosition::Left)) target.setX(f.left() - inset.left());
    else if (position.testFlag(ScrollPosition::CenteredHorizontally)) target.setX(f.center().x() - size.width() / 2);
    else if (position.testFlag(ScrollPosition::Right)) target.setX(f.right() - size.width() + inset.right());
    if (position.testFlag(ScrollPosition::Top)) target.setY(f.top() - inset.top());
    else if (position.testFlag(ScrollPosition::CenteredVertically)) target.setY(f.center().y() - size.height() / 2);
    else if (position.testFlag(ScrollPosition::Bottom)) target.setY(f.bottom() - size.height() + inset.bottom());
    if (position == ScrollPositions(ScrollPosition::None)) {
        // Just enough to bring the item into view.
        const QRectF visible = m_scroll->visibleRect();
        // An item already in full view changes nothing. The leading edge is tested first, so an
        // item that sticks out on both sides is aligned at its start.
        if (f.left() < visible.left()) target.setX(f.left() - inset.left());
        else if (f.right() > visible.right()) target.setX(f.right() - size.width() + inset.right());
        if (f.top() < visible.top()) target.setY(f.top() - inset.top());
        else if (f.bottom() > visible.bottom()) target.setY(f.bottom() - size.height() + inset.bottom());
    }
    // Clamped because aligning an item near either end of the content could ask for an offset
    // beyond it.
    m_scroll->setContentOffset(m_scroll->clamped(target), animated);
}

// --- selection --------------------------------------------------------------------------------

void CollectionView::selectItem(const std::optional<IndexPath>& path, bool animated, ScrollPositions position)
{
    // Selection from code, without calls to the delegate, unlike tapItem(). In single selection an
    // empty path clears everything; in multiple selection it changes nothing.
    if (!m_allowsMultiple) {
        for (const IndexPath& p : std::as_const(m_selected))
            if (auto* cell = m_cells.value(p)) cell->setSelected(false);
        m_selected.clear();
    }
    if (!path) return;
    m_selected.insert(*path);
    if (auto* cell = m_cells.value(*path)) cell->setSelected(true);
    // None means no scrolling here, whereas scrollToItem() reads it as the least movement that
    // shows the item.
    if (position != ScrollPositions(ScrollPosition::None)) scrollToItem(*path, position, animated);
}

void CollectionView::deselectItem(const IndexPath& path, bool)
{
    // The selection is kept by path, not by cell, so items scrolled out of sight can be deselected
    // as well.
    m_selected.remove(path);
    if (auto* cell = m_cells.value(path)) cell->setSelected(false);
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    QList<IndexPath> paths = m_selected.values();
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CollectionView::tapItem(const IndexPath& path)
{
    if (!m_allowsSelection) return;
    auto* d = delegate();
    // In multiple selection a second tap turns the item off, without asking shouldSelectItem().
    if (m_allowsMultiple && m_selected.contains(path)) {
        deselectItem(path, false);
        if (d) d->didDeselectItem(*this, path);
        return;
    }
    if (d && !d->shouldSelectItem(*this, path)) return;
    if (!m_allowsMultiple) {
        // A copy, since deselectItem() alters m_selected during the loop. The tapped item is left
        // out, so tapping a selected item again keeps it selected and reports didSelectItem() once
        // more.
        const auto previous = indexPathsForSelectedItems();
        for (const IndexPath& p : previous) {
            if (p == path) continue;
            deselectItem(p, false);
            if (d) d->didDeselectItem(*this, p);
        }
    }
    m_selected.insert(path);
    if (auto* cell = m_cells.value(path)) cell->setSelected(true);
    // Fetched again, because the callbacks above may have changed or removed the delegate.
    if (auto* delegateNow = delegate()) delegateNow->didSelectItem(*this, path);
}

// --- appearance -------------------------------------------------------------------------------

void CollectionView::setBackgroundView(QWidget* view)
{
    // Passing the current view again must stop here, or the next line would delete the very widget
    // being set. The collection view owns its background view.
    if (view == m_backgroundView) return;
    delete m_backgroundView;
    m_backgroundView = view;
    if (view) {
        view->setParent(viewport());
        view->lower();
        view->show();
        placeBackground();
    }
}

void CollectionView::placeBackground()
{
    if (!m_backgroundView) return;
    m_backgroundView->setGeometry(viewport()->rect());
    // Put below its siblings again at each pass, so that it never covers the cells.
    m_backgroundView->lower();
}

void CollectionView::setBackgroundColor(const Color& color)
{
    m_background = color;
    viewport()->update();
}

void CollectionView::paintEvent(QPaintEvent*)
{
    // The viewport doesn't fill itself, so without a valid colour whatever lies behind the view
    // shows through.
    if (!m_background.isValid()) return;
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background.resolved(this));
}

// --- scrolling --------------------------------------------------------------------------------

void CollectionView::setContentOffset(const QPointF& offset, bool animated)
{
    // A pending layout runs first, so that the offset meets a model that knows the current content
    // size.
    layoutPass();
    m_scroll->setContentOffset(offset, animated);
}

void CollectionView::setContentInset(const QMarginsF& inset)
{
    // Remembered even while the layout's own inset is in force, for applyLayoutRequests() to fall
    // back on.
    m_userInset = inset;
    if (!m_layout->preferredContentInset()) m_scroll->setContentInset(inset);
    invalidateLayout();
}

bool CollectionView::shouldBeginScrolling(const QPointF& translation) const
{
    if (!m_scroll->isScrollEnabled()) return false;
    const bool horizontal = std::abs(translation.x()) > std::abs(translation.y());
    return horizontal ? m_scroll->canScrollHorizontally() : m_scroll->canScrollVertically();
}

void CollectionView::onPan()
{
    switch (m_pan->state()) {
    case GestureState::Began:
        // Keeps the release that ends this drag from counting as a tap. Falling through then
        // applies the movement that made the pan begin.
        m_dragSincePress = true;
        m_scroll->beginDragging();
        [[fallthrough]];
    case GestureState::Changed:
        m_scroll->dragBy(m_panDelegate->applied(m_pan->translation()));
        // Reset so that each step delivers just the new movement. After 10 points and then 4 more,
        // the content moves by 10 and 4; without the reset it would move by 10 and 14.
        m_pan->setTranslation(QPointF());
        break;
    case GestureState::Ended:
        // The velocity is converted like the movement, so a strip moved by vertical turns also
        // runs on sideways.
        m_scroll->endDragging(m_panDelegate->applied(m_pan->velocity()));
        break;
    case GestureState::Cancelled:
        m_scroll->endDragging(QPointF());
        break;
    default:
        break;
    }
}

bool CollectionView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        QAbstractScrollArea::viewportEvent(event);
        // Laid out at once instead of through a posted event, so that the cells fit the new size
        // right away.
        layoutPass();
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        m_pressed = true;
        // A press that stops a moving list isn't meant for an item, so it is marked like a drag.
        // This has to be read before stopMotion() ends the motion.
        m_dragSincePress = m_scroll->isDecelerating();
        m_scroll->stopMotion();
        // Looked up after the stop, when the content rests under the pointer.
        m_pressItem = indexPathForItem(contentPoint(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseMove:
        return m_pressed;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed) break;
        m_pressed = false;
        const auto item = indexPathForItem(contentPoint(mouse->position().toPoint()));
        // A tap needs a press and a release on the same item, with no drag between and the pointer
        // inside the view. A press on empty space leaves m_pressItem unset and never selects.
        if (!m_dragSincePress && m_pressItem && item == m_pressItem && rect().contains(mouse->position().toPoint())) tapItem(*item);
        m_pressItem.reset();
        return true;
    }
    case QEvent::Wheel:
        // Wheel turns scroll through the pan recognizer; none reaches the unused scroll bars.
        event->ignore();
        return false;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

std::optional<QSizeF> CollectionView::itemSizeFor(const IndexPath& path)
{
    auto* d = delegate();
    // An empty result, from the delegate or for want of one, is passed on as no size given for
    // this item.
    return d ? d->sizeForItem(*this, path) : std::nullopt;
}

// --- sizing -----------------------------------------------------------------------------------

void CollectionView::setSizesToContent(bool sizes)
{
    m_sizesToContent = sizes;
    QSizePolicy policy = sizePolicy();
    // Fixed makes a parent layout use the height from sizeHint() exactly; Expanding lets the view
    // take the room there is.
    policy.setVerticalPolicy(sizes ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    setSizePolicy(policy);
    updateGeometry();
}

QSize CollectionView::sizeHint() const
{
    if (!m_sizesToContent) return QAbstractScrollArea::sizeHint();
    const QSizeF content = contentSize();
    const QMarginsF inset = m_scroll->contentInset();
    // Rounded up so that the last row isn't cut: a content height of 99.2 with insets of 10 and 10
    // gives 120.
    return QSize(width(), int(std::ceil(content.height() + inset.top() + inset.bottom())));
}

QSize CollectionView::minimumSizeHint() const
{
    if (!m_sizesToContent) return QAbstractScrollArea::minimumSizeHint();
    // The full height is also the least height, so a parent layout can't squeeze the content,
    // while the width may shrink freely.
    return QSize(0, sizeHint().height());
}

int CollectionView::cellWidgetCount() const
{
    return int(m_cells.size()) + reusableCellCount();
}

int CollectionView::reusableCellCount() const
{
    return m_pool.pooledCount();
}

} // namespace ornivel
