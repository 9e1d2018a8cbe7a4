/*
 * Adapts a collection view to the read-only interface that layouts take their input from. Counts
 * come from a list and item sizes from a callback, both supplied at construction, while the
 * remaining answers are fetched from the view, its scroll model and its delegate.
 */
#pragma once

#include "platform/kit/lists/CollectionLayoutSource.h"

#include <QList>

#include <functional>

namespace ornivel {

class CollectionView;
class ScrollModel;

// What a collection view's layout reads: the view's visible size, inset and direction, the
// counts of the last reload, and the sizes and spacings its delegate answers.
class CollectionViewLayoutSource : public CollectionLayoutSource {
public:
    using ItemSize = std::function<std::optional<QSizeF>(const IndexPath&)>;

    CollectionViewLayoutSource(CollectionView& view, const ScrollModel& scroll, const QList<int>& counts, ItemSize itemSize)
        : m_view(view), m_scroll(scroll), m_counts(counts), m_itemSize(std::move(itemSize))
    {
    }

    QSizeF boundsSize() const override;
    QMarginsF contentInset() const override;
    Qt::LayoutDirection layoutDirection() const override;
    int numberOfSections() const override { return int(m_counts.size()); }
    int numberOfItems(int section) const override
    {
        // An out-of-range section counts as empty, so the list is not indexed outside its bounds.
        return section >= 0 && section < m_counts.size() ? m_counts[section] : 0;
    }
    // The callback must be set: calling an empty std::function throws.
    std::optional<QSizeF> itemSize(const IndexPath& path) const override { return m_itemSize(path); }
    std::optional<QMarginsF> sectionInset(int section) const override;
    std::optional<double> lineSpacing(int section) const override;
    std::optional<double> interitemSpacing(int section) const override;
    std::optional<QSizeF> headerSize(int section) const override;
    std::optional<QSizeF> footerSize(int section) const override;

private:
    CollectionView& m_view;
    const ScrollModel& m_scroll;
    // A reference, not a copy: the list must outlive this object, and changed counts show at once.
    const QList<int>& m_counts;
    ItemSize m_itemSize;
};

} // namespace ornivel
