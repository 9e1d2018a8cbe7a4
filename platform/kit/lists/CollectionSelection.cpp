/*
 * Keeps the set of selected index paths and mirrors it on the cells shown at the moment.
 * Programmatic calls change the set and the cells silently, while a tap goes through the view's
 * selection rules and the delegate. An item without a shown cell is still recorded in the set.
 */
#include "platform/kit/lists/CollectionSelection.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/CollectionVisibleCells.h"

#include <algorithm>

namespace ornivel {

QList<IndexPath> CollectionSelection::items() const
{
    // A QSet has no order of its own, hence the sort.
    QList<IndexPath> paths = m_selected.values();
    std::sort(paths.begin(), paths.end());
    return paths;
}

void CollectionSelection::select(const std::optional<IndexPath>& path)
{
    // With single selection the old one goes first, so an empty path clears it; with multiple
    // selection an empty path changes nothing.
    if (!m_view.allowsMultipleSelection()) {
        for (const IndexPath& p : std::as_const(m_selected))
            if (auto* cell = m_cells.cell(p)) cell->setSelected(false);
        m_selected.clear();
    }
    if (!path) return;
    m_selected.insert(*path);
    if (auto* cell = m_cells.cell(*path)) cell->setSelected(true);
}

void CollectionSelection::deselect(const IndexPath& path)
{
    m_selected.remove(path);
    if (auto* cell = m_cells.cell(path)) cell->setSelected(false);
}

void CollectionSelection::tap(const IndexPath& path)
{
    if (!m_view.allowsSelection()) return;
    auto* d = m_view.delegate();
    if (m_view.allowsMultipleSelection() && m_selected.contains(path)) {
        deselect(path);
        if (d) d->didDeselectItem(m_view, path);
        return;
    }
    // Asked before anything changes, so a refusal leaves the earlier selection whole.
    if (d && !d->shouldSelectItem(m_view, path)) return;
    if (!m_view.allowsMultipleSelection()) {
        // A copy, because deselect() removes from the set during the loop.
        const auto previous = items();
        for (const IndexPath& p : previous) {
            if (p == path) continue;
            deselect(p);
            if (d) d->didDeselectItem(m_view, p);
        }
    }
    m_selected.insert(path);
    if (auto* cell = m_cells.cell(path)) cell->setSelected(true);
    // Read again, as the callbacks above may have replaced the delegate.
    if (auto* delegateNow = m_view.delegate()) delegateNow->didSelectItem(m_view, path);
}

} // namespace ornivel
