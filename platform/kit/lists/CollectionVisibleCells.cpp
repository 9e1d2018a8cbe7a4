/*
 * Keeps the set of shown cells in step with what the layout wants. place() first returns views
 * that are no longer wanted to the pool, then walks the wanted attributes, asking the data source
 * only for views not yet shown and moving the rest. The recycle methods serve content that is
 * going away: they also note the focus, which restoreHeldFocus() can give back only after place()
 * has put cells in the map again.
 */
#include "platform/kit/lists/CollectionVisibleCells.h"

#include "platform/kit/lists/CellReusePool.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QSet>

#include <cmath>

namespace ornivel {

QRect CollectionVisibleCells::snapped(const QRectF& r)
{
    // Edges are rounded, not the width. A frame from 10.4 to 30.6 becomes left 10, width 21, and a
    // neighbour starting at 30.6 starts at 31, so they meet; rounding the width 20.2 to 20 would
    // leave a one-pixel gap.
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

void CollectionVisibleCells::recycle(const IndexPath& path)
{
    CollectionViewCell* cell = m_cells.take(path);
    if (!cell) return;
    // The focus is noted before the delegate and the pool get to touch the cell.
    m_focus.hold(cell, path);
    if (auto* d = m_view.delegate()) d->didEndDisplayingCell(m_view, *cell, path);
    m_pool.recycle(cell);
}

void CollectionVisibleCells::recycleAll()
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) m_focus.hold(it.value(), it.key());
    // The loop works on a copy and the member is emptied first, so a delegate that looks up or
    // changes the shown cells does not disturb the iteration.
    const auto cells = m_cells;
    m_cells.clear();
    const QList<IndexPath> paths = cells.keys();
    for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
        CollectionViewCell* cell = cells.value(*path);
        if (auto* d = m_view.delegate()) d->didEndDisplayingCell(m_view, *cell, *path);
        m_pool.recycle(cell);
    }
    const auto supplementary = m_supplementary;
    m_supplementary.clear();
    const QList<CollectionViewCell*> views = supplementary.values();
    for (auto view = views.crbegin(); view != views.crend(); ++view) m_pool.recycle(*view);
}

void CollectionVisibleCells::place(const QList<LayoutAttributes>& wanted)
{
    QSet<IndexPath> wantedCells;
    QSet<QPair<int, int>> wantedSupplementary;
    for (const LayoutAttributes& a : wanted) {
        if (a.isCell()) wantedCells.insert(a.indexPath);
        else wantedSupplementary.insert({int(a.kind), a.indexPath.section});
    }
    // keys() returns a separate list, so entries can be taken out of the map during the loop.
    // Unlike recycle(), this path holds no focus for a cell that leaves.
    const QList<IndexPath> shown = m_cells.keys();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        if (wantedCells.contains(*it)) continue;
        const IndexPath path = *it;
        CollectionViewCell* cell = m_cells.take(path);
        if (auto* d = m_view.delegate()) d->didEndDisplayingCell(m_view, *cell, path);
        m_pool.recycle(cell);
    }
    const QList<QPair<int, int>> shownSupplementary = m_supplementary.keys();
    for (auto it = shownSupplementary.crbegin(); it != shownSupplementary.crend(); ++it)
        if (!wantedSupplementary.contains(*it)) m_pool.recycle(m_supplementary.take(*it));

    QWidget* viewport = m_view.viewport();
    auto* ds = m_view.dataSource();
    for (const LayoutAttributes& a : wanted) {
        if (a.isCell()) {
            CollectionViewCell* cell = m_cells.value(a.indexPath);
            const bool fresh = !cell;
            if (fresh) {
                if (!ds) continue;
                cell = ds->cellForItem(m_view, a.indexPath);
                // A skipped item is not stored, so the next place() asks for it again.
                if (!cell) continue;
                if (cell->parentWidget() != viewport) cell->setParent(viewport);
                m_cells.insert(a.indexPath, cell);
                cell->setSelected(m_view.m_selection.contains(a.indexPath));
                // A cell that a tap selects is a stop of the keyboard's Tab order too.
                if (cell->focusPolicy() == Qt::NoFocus || cell->focusPolicy() == Qt::TabFocus)
                    cell->setFocusPolicy(m_view.m_allowsSelection && m_view.delegate() ? Qt::TabFocus : Qt::NoFocus);
            }
            // Geometry is set for kept cells too, since scrolling moves them; a fresh one gets it
            // before show(), so it does not appear at an old position first.
            cell->setGeometry(m_view.cellGeometry(a.indexPath, a.frame));
            if (fresh) {
                cell->show();
                if (auto* d = m_view.delegate()) d->willDisplayCell(m_view, *cell, a.indexPath);
            }
        } else {
            // The item number is left out of the key, so a section has at most one view of each
            // kind.
            const QPair<int, int> key{int(a.kind), a.indexPath.section};
            CollectionViewCell* view = m_supplementary.value(key);
            if (!view) {
                if (!ds) continue;
                view = ds->supplementaryView(m_view, a.kind, a.indexPath);
                if (!view) continue;
                if (view->parentWidget() != viewport) view->setParent(viewport);
                m_supplementary.insert(key, view);
                view->show();
            }
            // Frames are in content coordinates: with an offset of 480, a header at 500 lands at
            // 20 in the viewport.
            view->setGeometry(snapped(a.frame.translated(-m_view.contentOffset())));
        }
    }
}

void CollectionVisibleCells::restoreHeldFocus()
{
    // An item without a shown cell yields nullptr.
    m_focus.restore([this](const IndexPath& path) -> QWidget* { return m_cells.value(path); });
}

} // namespace ornivel
