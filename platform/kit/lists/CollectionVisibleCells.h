#pragma once

#include "platform/kit/lists/CellFocusKeeper.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/LayoutAttributes.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>

namespace ornivel {

class CellReusePool;
class CollectionView;
class CollectionViewCell;

// The cells and supplementary views a collection view shows, by item: those the layout wants in
// the visible area are taken from the data source and placed, those that leave go back to their
// pools. A control focused in a cell that goes with a reload has the focus again in the cell
// drawn anew for its item.
class CollectionVisibleCells {
public:
    CollectionVisibleCells(CollectionView& view, CellReusePool& pool) : m_view(view), m_pool(pool) {}

    // Whole-pixel geometry whose edges round the same way as the neighbours' edges.
    static QRect snapped(const QRectF& r);

    CollectionViewCell* cell(const IndexPath& path) const { return m_cells.value(path); }
    const QMap<IndexPath, CollectionViewCell*>& cells() const { return m_cells; }

    // The item's cell (when shown) goes back to its pool, the delegate told.
    void recycle(const IndexPath& path);
    void recycleAll();
    // Shows what the layout wants: cells that left go to their pools first, so that the new ones
    // can reuse them.
    void place(const QList<LayoutAttributes>& wanted);
    void restoreHeldFocus();

private:
    CollectionView& m_view;
    CellReusePool& m_pool;
    // In item order, and given back last item first: a reload of the same items hands each item
    // the cell it had, in every run alike (a hash's order changes from one run to the next).
    QMap<IndexPath, CollectionViewCell*> m_cells;
    QMap<QPair<int, int>, CollectionViewCell*> m_supplementary; // (kind, section)
    CellFocusKeeper m_focus;
};

} // namespace ornivel
