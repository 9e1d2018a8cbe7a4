#pragma once

#include "platform/kit/base/IndexPath.h"

#include <QList>
#include <QSet>

#include <optional>

namespace ornivel {

class CollectionView;
class CollectionVisibleCells;

// The items a collection view has selected, shown on their cells as they come, and what a tap on
// an item does to them: the view's selection rules and its delegate's calls.
class CollectionSelection {
public:
    CollectionSelection(CollectionView& view, const CollectionVisibleCells& cells) : m_view(view), m_cells(cells) {}

    bool contains(const IndexPath& path) const { return m_selected.contains(path); }
    void clear() { m_selected.clear(); }
    // In index order.
    QList<IndexPath> items() const;
    // Programmatic selection tells the delegate nothing.
    void select(const std::optional<IndexPath>& path);
    void deselect(const IndexPath& path);
    void tap(const IndexPath& path);

private:
    CollectionView& m_view;
    const CollectionVisibleCells& m_cells;
    QSet<IndexPath> m_selected;
};

} // namespace ornivel
