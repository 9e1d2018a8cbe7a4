/*
 * Drives a virtualised list in a scroll area, turning a data source's counts and a layout's frames
 * into cell widgets on the viewport. Requests for change set flags and post one event;
 * layoutPass() then settles counts, viewport size, layout preparation, insets and content size, in
 * that order, and hands over to updateVisibleCells(), which places cells for the visible
 * rectangle. A change of scroll offset outside a pass goes straight to that last step. Queries run
 * a pending pass first, so they answer from settled frames. m_inLayout keeps both steps from being
 * entered again through the callbacks they make.
 */
#include "platform/kit/lists/CollectionView.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/CollectionViewLayoutSource.h"
#include "platform/kit/lists/CollectionViewPanDelegate.h"
#include "platform/kit/input/PanGestureRecognizer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ornivel {

namespace {

QEvent::Type layoutEventType()
{
    // Registered once, on first use, and shared by all collection views; each view receives its
    // own posted events.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

CollectionView::CollectionView(std::unique_ptr<CollectionLayout> layout, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_layout(std::move(layout))
    , m_panDelegate(std::make_unique<CollectionViewPanDelegate>(*this))
    , m_scroll(new ScrollModel(this))
    , m_pan(new PanGestureRecognizer(this))
    , m_pool(viewport())
    , m_cells(*this, m_pool)
    , m_selection(*this, m_cells)
    , m_backdrop(*this)
{
    // Made here and not in the initialiser list: m_source is declared before m_scroll and
    // m_counts, so neither would be ready for it there.
    m_source = std::make_unique<CollectionViewLayoutSource>(*this, *m_scroll, m_counts,
                                                            [this](const IndexPath& path) { return itemSizeFor(path); });
    Q_ASSERT(m_layout);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    m_scroll->setView(this);
    m_pan->setDelegate(m_panDelegate.get());
    m_pan->addAction([this](GestureRecognizer&) {
        // Tells the tap tracker that the press has become a drag before the scrolling itself is
        // handled.
        if (m_pan->state() == GestureState::Began) m_tap.dragged();
        m_panDelegate->panned();
    });
    connect(m_scroll, &ScrollModel::offsetChanged, this, [this] {
        // A pass changes bounds, insets and content size, any of which may move the offset.
        // Placing cells then would work on half-settled state, and the pass ends by placing them
        // anyway.
        if (!m_inLayout) updateVisibleCells();
    });
    m_scroll->setTargetAdjuster([this](const QPointF& proposed, const QPointF& velocity) {
        // Goes through m_layout at the time of the call, so a layout set later is asked without
        // connecting again.
        return m_layout->targetContentOffset(proposed, velocity, *m_source);
    });
    setNeedsLayout();
}

CollectionView::~CollectionView()
{
    // Cells are children of the viewport and go with it; the delegates are told nothing more.
    m_delegate.reset(nullptr);
    m_dataSource.reset(nullptr);
    // The scroll model was given the delegate separately in setDelegate(), so clearing m_delegate
    // alone would not reach it.
    m_scroll->setDelegate(nullptr);
}

void CollectionView::setCollectionLayout(std::unique_ptr<CollectionLayout> layout)
{
    // A null layout is ignored, because the rest of the class dereferences m_layout without
    // checking.
    if (!layout) return;
    m_layout = std::move(layout);
    invalidateLayout();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource)
{
    m_dataSource.reset(dataSource);
    // Counts, cells and selection all belong to the old source, so everything is read afresh.
    reloadData();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate)
{
    m_delegate.reset(delegate);
    // One delegate serves both roles, scroll events through the model and items through this
    // class. As it also gives item sizes, the layout has to prepare again.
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
    // The index path plays no part in the choice; the pool goes by the identifier.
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
    // Set even when an event is already waiting, so that the next pass does not return early.
    // Several requests in one turn share a single event, and a pass run sooner through a query
    // leaves that event nothing to do.
    m_cellsDirty = true;
    if (m_layoutPosted) return;
    m_layoutPosted = true;
    QCoreApplication::postEvent(this, new QEvent(layoutEventType()));
}

void CollectionView::reloadData()
{
    // Only marks the counts as stale; the data source is asked in the next pass. The selection
    // goes at once, since its paths may mean other items after the reload.
    m_countsValid = false;
    m_prepareNeeded = true;
    m_selection.clear();
    setNeedsLayout();
}

void CollectionView::reloadItems(const QList<IndexPath>& paths)
{
    // Gives up the cells now, so that the next placing has to obtain new ones. Preparing again
    // lets the layout take up sizes that changed with the items.
    for (const IndexPath& path : paths) m_cells.recycle(path);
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
        // Lowered before the pass, so that a request made during it posts a new event and is not
        // lost.
        m_layoutPosted = false;
        layoutPass();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CollectionView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::AltModifier) {
        // An ignored key event is passed on by Qt to the parent widget.
        event->ignore();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CollectionView::reloadCounts()
{
    // Without a data source the list is empty but still counts as valid, so later passes do not
    // ask again. Negative answers become zero: two sections answering 3 and -1 give the counts 3
    // and 0.
    m_counts.clear();
    if (auto* ds = dataSource()) {
        const int sections = std::max(0, ds->numberOfSections(*this));
        for (int s = 0; s < sections; ++s) m_counts << std::max(0, ds->numberOfItems(*this, s));
    }
    m_countsValid = true;
}

// Brings everything up to date, or returns at once when nothing is stale. A call from inside a
// running pass also returns at once, so a callback that queries the view sees the state reached so
// far.
void CollectionView::layoutPass()
{
    if (m_inLayout) return;
    const QSizeF viewportSize = viewport()->size();
    const bool needed = !m_countsValid || m_prepareNeeded || m_cellsDirty || viewportSize != m_scroll->boundsSize() ||
                        m_layout->shouldInvalidateForBoundsChange(m_preparedBounds, viewportSize);
    if (!needed) return;
    // Cleared before the work, so that setNeedsLayout() called during the pass marks the next one
    // as needed.
    m_cellsDirty = false;
    m_inLayout = true;
    if (!m_countsValid) {
        // Shown cells are filed under paths of the old counts, so they are given up before the new
        // counts arrive.
        m_cells.recycleAll();
        reloadCounts();
        m_prepareNeeded = true;
    }
    // Measured again, since the data source calls above may have changed the viewport's size.
    const QSizeF bounds = viewport()->size();
    m_scroll->setBoundsSize(bounds);
    if (m_prepareNeeded || m_layout->shouldInvalidateForBoundsChange(m_preparedBounds, bounds)) {
        // Lowered before prepare(), so that an invalidation made while preparing survives for the
        // next pass.
        m_prepareNeeded = false;
        m_preparedBounds = bounds;
        m_layout->prepare(*m_source);
        applyLayoutRequests();
        const QSizeF before = m_scroll->contentSize();
        m_scroll->setContentSize(m_layout->contentSize());
        // Compared with what the model holds after the call, so listeners hear of real changes.
        // They are told while m_inLayout is up: the new content size can be read, but the cells
        // are not placed yet.
        if (before != m_scroll->contentSize()) {
            if (m_sizesToContent) updateGeometry();
            emit contentSizeChanged(m_scroll->contentSize());
        }
    }
    m_backdrop.place();
    // Must come down first, because updateVisibleCells() does nothing while it is up.
    m_inLayout = false;
    updateVisibleCells();
}

void CollectionView::applyLayoutRequests()
{
    // The layout's own inset wins over the one set on the view, which is kept and returns when a
    // layout has no wish. A layout without a deceleration rate leaves the model's as it is.
    m_scroll->setContentInset(m_layout->preferredContentInset().value_or(m_userInset));
    if (const auto rate = m_layout->preferredDecelerationRate()) m_scroll->setDecelerationRate(*rate);
}

QRect CollectionView::cellGeometry(const IndexPath&, const QRectF& frame) const
{
    // Turns content coordinates into viewport ones: a frame at y 500 under an offset of 480 lands
    // at y 20.
    return CollectionVisibleCells::snapped(frame.translated(-m_scroll->contentOffset()));
}

void CollectionView::updateVisibleCells()
{
    // With stale counts nothing is placed, so scrolling between reloadData() and its pass cannot
    // ask for items that may be gone.
    if (m_inLayout || !m_countsValid) return;
    m_inLayout = true;
    // Comes before the size check below, because a layout that measures as it shows may change its
    // content size while answering.
    const QList<LayoutAttributes> wanted = m_layout->attributesInRect(m_scroll->visibleRect());
    // A layout that measures its elements as they show (a table's estimated rows) grows or
    // shrinks as it goes.
    if (m_layout->measuresAsItShows() && m_layout->contentSize() != m_scroll->contentSize()) {
        m_scroll->setContentSize(m_layout->contentSize());
        if (m_sizesToContent) updateGeometry();
        emit contentSizeChanged(m_scroll->contentSize());
    }
    m_cells.place(wanted);
    m_inLayout = false;
    // After the flag is down, so that whatever a focus change sets off can run a pass or move the
    // cells.
    m_cells.restoreHeldFocus();
    didPlaceCells();
}

// --- queries ----------------------------------------------------------------------------------

int CollectionView::numberOfSections() const
{
    // The pass changes only cached layout state as seen by callers, hence the cast in this and the
    // other const queries.
    const_cast<CollectionView*>(this)->layoutPass();
    return int(m_counts.size());
}

int CollectionView::numberOfItems(int section) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    // A section out of range has no items, so callers may probe without checking first.
    return section >= 0 && section < m_counts.size() ? m_counts[section] : 0;
}

QList<CollectionViewCell*> CollectionView::visibleCells() const
{
    QList<CollectionViewCell*> out;
    for (const IndexPath& path : indexPathsForVisibleItems()) out << m_cells.cell(path);
    return out;
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    const_cast<CollectionView*>(this)->layoutPass();
    QList<IndexPath> paths = m_cells.cells().keys();
    std::sort(paths.begin(), paths.end());
    return paths;
}

CollectionViewCell* CollectionView::cellForItem(const IndexPath& path) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    return m_cells.cell(path);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    // A walk over the shown cells, so its cost follows their number and not the item count. A cell
    // waiting in a pool is not found.
    for (auto it = m_cells.cells().cbegin(); it != m_cells.cells().cend(); ++it)
        if (it.value() == cell) return it.key();
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItem(const QPointF& point) const
{
    const_cast<CollectionView*>(this)->layoutPass();
    // The layout may return headers or near neighbours for the small rectangle, so each frame is
    // tested. QRectF counts its edges as inside: at y 50, frames 0 to 50 and 50 to 100 both match,
    // and the first one listed wins.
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

// Each axis is worked out alone, and an axis without a flag keeps its offset. Insets are left
// clear: a frame top of 300 with a top inset of 20 gives y 280, and a bottom of 700 in a view 500
// high with a bottom inset of 10 gives y 210.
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
    QPointF target = m_scroll->contentOffset();
    if (position.testFlag(ScrollPosition::Left)) target.setX(f.left() - inset.left());
    else if (position.testFlag(ScrollPosition::CenteredHorizontally)) target.setX(f.center().x() - size.width() / 2);
    else if (position.testFlag(ScrollPosition::Right)) target.setX(f.right() - size.width() + inset.right());
    if (position.testFlag(ScrollPosition::Top)) target.setY(f.top() - inset.top());
    else if (position.testFlag(ScrollPosition::CenteredVertically)) target.setY(f.center().y() - size.height() / 2);
    else if (position.testFlag(ScrollPosition::Bottom)) target.setY(f.bottom() - size.height() + inset.bottom());
    if (position == ScrollPositions(ScrollPosition::None)) {
        // Just enough to bring the item into view.
        const QRectF visible = m_scroll->visibleRect();
        // With no insets, a view 500 high at offset 100 shows 100 to 600; an item from 580 to 640
        // moves it to 640 - 500 = 140. An item already inside leaves the target at the current
        // offset.
        if (f.left() < visible.left()) target.setX(f.left() - inset.left());
        else if (f.right() > visible.right()) target.setX(f.right() - size.width() + inset.right());
        if (f.top() < visible.top()) target.setY(f.top() - inset.top());
        else if (f.bottom() > visible.bottom()) target.setY(f.bottom() - size.height() + inset.bottom());
    }
    // Items near either end cannot reach the wished position, so the target is held to the range
    // the model allows.
    m_scroll->setContentOffset(m_scroll->clamped(target), animated);
}

// --- selection --------------------------------------------------------------------------------

void CollectionView::selectItem(const std::optional<IndexPath>& path, bool animated, ScrollPositions position)
{
    m_selection.select(path);
    // Here None means no scrolling at all, unlike in scrollToItem(), where it asks for the least
    // scroll.
    if (path && position != ScrollPositions(ScrollPosition::None)) scrollToItem(*path, position, animated);
}

void CollectionView::deselectItem(const IndexPath& path, bool)
{
    m_selection.deselect(path);
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    return m_selection.items();
}

void CollectionView::tapItem(const IndexPath& path)
{
    m_selection.tap(path);
}

// --- appearance -------------------------------------------------------------------------------

void CollectionView::setBackgroundView(QWidget* view)
{
    m_backdrop.setView(view);
}

void CollectionView::setBackgroundColor(const Color& color)
{
    m_backdrop.setColor(color);
}

void CollectionView::paintEvent(QPaintEvent*)
{
    m_backdrop.paint();
}

// --- scrolling --------------------------------------------------------------------------------

void CollectionView::setContentOffset(const QPointF& offset, bool animated)
{
    // The pending pass goes first, so that the model takes the offset against the current content
    // size and bounds.
    layoutPass();
    m_scroll->setContentOffset(offset, animated);
}

void CollectionView::setContentInset(const QMarginsF& inset)
{
    // Remembered even while the layout imposes its own inset, so that applyLayoutRequests() can
    // fall back on it.
    m_userInset = inset;
    if (!m_layout->preferredContentInset()) m_scroll->setContentInset(inset);
    invalidateLayout();
}

bool CollectionView::shouldBeginScrolling(const QPointF& translation) const
{
    if (!m_scroll->isScrollEnabled()) return false;
    // The larger part of the movement picks the axis, and a tie counts as vertical: (12, 5) asks
    // for horizontal room, (5, 5) for vertical.
    const bool horizontal = std::abs(translation.x()) > std::abs(translation.y());
    return horizontal ? m_scroll->canScrollHorizontally() : m_scroll->canScrollVertically();
}

bool CollectionView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        QAbstractScrollArea::viewportEvent(event);
        // Run at once and not posted, so the cells fit the new size before the next paint.
        layoutPass();
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) break;
        // Read before stopMotion(), which ends the very motion being asked about. The tracker
        // needs to know whether the press landed on a moving list.
        const bool moving = m_scroll->isDecelerating();
        m_scroll->stopMotion();
        m_tap.press(indexPathForItem(contentPoint(mouse->position().toPoint())), moving);
        return true;
    }
    case QEvent::MouseMove:
        return m_tap.isPressed();
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release without a tracked press goes to the base class, as do other buttons.
        if (mouse->button() != Qt::LeftButton || !m_tap.isPressed()) break;
        m_tap.release(indexPathForItem(contentPoint(mouse->position().toPoint())), rect().contains(mouse->position().toPoint()),
                      [this](const IndexPath& item) { tapItem(item); });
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
    // Without a delegate there is no size to report, and the choice is left to the layout.
    return d ? d->sizeForItem(*this, path) : std::nullopt;
}

// --- sizing -----------------------------------------------------------------------------------

void CollectionView::setSizesToContent(bool sizes)
{
    m_sizesToContent = sizes;
    QSizePolicy policy = sizePolicy();
    // With a fixed policy a parent layout takes the height from sizeHint(), which then follows the
    // content; passes call updateGeometry() when it changes.
    policy.setVerticalPolicy(sizes ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    setSizePolicy(policy);
    updateGeometry();
}

QSize CollectionView::sizeHint() const
{
    if (!m_sizesToContent) return QAbstractScrollArea::sizeHint();
    const QSizeF content = contentSize();
    const QMarginsF inset = m_scroll->contentInset();
    // Rounded up so that no fraction is cut off: content 120.4 high with insets of 8 and 8 gives
    // 137. The width is the present one, since the content's height was laid out for it.
    return QSize(width(), int(std::ceil(content.height() + inset.top() + inset.bottom())));
}

QSize CollectionView::minimumSizeHint() const
{
    if (!m_sizesToContent) return QAbstractScrollArea::minimumSizeHint();
    // No minimum width, so the list can be narrowed, but the full height is held.
    return QSize(0, sizeHint().height());
}

int CollectionView::cellWidgetCount() const
{
    return int(m_cells.cells().size()) + reusableCellCount();
}

int CollectionView::reusableCellCount() const
{
    return m_pool.pooledCount();
}

std::optional<IndexPath> CollectionView::itemOfRow(const QWidget* row) const
{
    const auto* cell = qobject_cast<const CollectionViewCell*>(row);
    // A cell that belongs to another set of rows, such as a list nested in one of these cells, is
    // not claimed.
    return cell && FocusRows::around(cell) == this ? indexPathForCell(cell) : std::nullopt;
}

QWidget* CollectionView::rowOfItem(const IndexPath& item) const
{
    return cellForItem(item);
}

// Finds the item before or after a row and scrolls to it when it is out of sight. Returns nullptr
// at either end of the list, and also when the neighbour already shows in the viewport, even in
// part, so no scroll is made then.
QWidget* CollectionView::rowBeyondSight(const QWidget* row, bool next)
{
    const auto path = itemOfRow(row);
    if (!path) return nullptr;
    std::optional<IndexPath> neighbour;
    if (next) {
        // Empty sections are stepped over. With 3, 0 and 2 items, going on from the last item of
        // section 0 finds item 0 of section 2.
        for (int s = path->section, i = path->item + 1; s < numberOfSections() && !neighbour; ++s, i = 0)
            if (i < numberOfItems(s)) neighbour = IndexPath::forItem(i, s);
    } else {
        for (int s = path->section, i = path->item - 1; s >= 0 && !neighbour; --s) {
            // Each earlier section is entered at its last item; an empty one gives -1 and is
            // passed by.
            if (s != path->section) i = numberOfItems(s) - 1;
            if (i >= 0) neighbour = IndexPath::forItem(i, s);
        }
    }
    if (!neighbour) return nullptr;
    if (CollectionViewCell* shown = cellForItem(*neighbour); shown && shown->isVisible()) {
        const QRect frame(shown->mapTo(viewport(), QPoint(0, 0)), shown->size());
        if (viewport()->rect().intersects(frame)) return nullptr;
    }
    // Not animated, because the neighbour's cell has to exist by the time it is returned below.
    scrollToItem(*neighbour, ScrollPosition::None, false);
    layoutIfNeeded();
    return cellForItem(*neighbour);
}

QList<std::pair<IndexPath, QRectF>> CollectionView::itemFrames() const
{
    const_cast<CollectionView*>(this)->layoutPass();
    QList<std::pair<IndexPath, QRectF>> frames;
    // Covers every item the layout has attributes for, on screen or not, so the cost grows with
    // the whole list.
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItems(s); ++i)
            if (const auto attributes = m_layout->attributesForItem(IndexPath::forItem(i, s))) frames.append({attributes->indexPath, attributes->frame});
    return frames;
}

QWidget* CollectionView::bringRow(const IndexPath& item)
{
    // A cell that is already shown is returned without scrolling, even if partly cut off;
    // showWhole() deals with that.
    if (CollectionViewCell* shown = cellForItem(item); shown && shown->isVisible()) return shown;
    scrollToItem(item, ScrollPosition::None, false);
    layoutIfNeeded();
    return cellForItem(item);
}

void CollectionView::showWhole(QWidget* inside)
{
    // mapTo() requires the viewport to be an ancestor of the widget.
    if (!inside || !viewport()->isAncestorOf(inside)) return;
    // A cell partly outside its strip comes in by the least scroll that shows it whole. A
    // scroll may change the room itself (an overflow arrow comes in at the edge it left), so
    // the cell is measured again after it.
    for (int pass = 0; pass < 3; ++pass) {
        const QRect frame(inside->mapTo(viewport(), QPoint(0, 0)), inside->size());
        const QRect visible = viewport()->rect();
        if (visible.contains(frame)) break;
        QPointF offset = contentOffset();
        // An axis on which the widget is larger than the viewport is left alone, as no offset
        // could show it whole. In a viewport 300 wide, a cell 60 wide at x 280 ends 40 too far
        // right, so the offset grows by 40.
        if (frame.width() <= visible.width()) {
            if (frame.left() < visible.left()) offset.rx() += frame.left() - visible.left();
            else if (frame.right() > visible.right()) offset.rx() += frame.right() - visible.right();
        }
        if (frame.height() <= visible.height()) {
            if (frame.top() < visible.top()) offset.ry() += frame.top() - visible.top();
            else if (frame.bottom() > visible.bottom()) offset.ry() += frame.bottom() - visible.bottom();
        }
        // Nothing left to move on either axis, so another round would measure the same.
        if (offset == contentOffset()) break;
        setContentOffset(offset, false);
        // Delivers waiting layout requests now, so that the next round measures the widget where
        // it really ends up. The limit of three rounds ends the loop even if the room keeps
        // changing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

void CollectionView::turnPage(int direction)
{
    const double page = viewport()->width();
    // A viewport without width has no pages, and the division below needs a page above zero.
    if (page <= 0) return;
    const double widest = std::max(0.0, contentSize().width() - page);
    // From the page a turn under way comes to, so that keys pressed faster than it moves are kept.
    const double current = std::round(scrollModel().restingOffset().x() / page) * page;
    // With pages of 300 and content 1000 wide, a resting offset of 320 counts as page start 300,
    // and one turn forward goes to 600. The next turn would reach 900 but is held to 700, the last
    // full view.
    const double x = std::clamp(current + direction * page, 0.0, widest);
    setContentOffset(QPointF(x, contentOffset().y()), true);
}

} // namespace ornivel
