#pragma once

#include "platform/kit/lists/CollectionLayoutSource.h"

#include <QList>

namespace ornivel {

// A layout source held as plain values: for measuring a layout without a collection view (the
// height a list of chips needs at a width) and for tests.
class StaticLayoutSource : public CollectionLayoutSource {
public:
    StaticLayoutSource() = default;
    // One section of items with these sizes.
    StaticLayoutSource(const QSizeF& bounds, const QList<QSizeF>& itemSizes) : bounds(bounds), sections{itemSizes} {}

    QSizeF boundsSize() const override { return bounds; }
    QMarginsF contentInset() const override { return inset; }
    Qt::LayoutDirection layoutDirection() const override { return direction; }
    int numberOfSections() const override { return int(sections.size()); }
    int numberOfItems(int section) const override
    {
        return section >= 0 && section < sections.size() ? int(sections[section].size()) : 0;
    }
    // An invalid size leaves the item at the layout's own size.
    std::optional<QSizeF> itemSize(const IndexPath& path) const override
    {
        if (path.section < 0 || path.section >= sections.size()) return std::nullopt;
        const auto& items = sections[path.section];
        if (path.item < 0 || path.item >= items.size() || !items[path.item].isValid()) return std::nullopt;
        return items[path.item];
    }
    std::optional<QMarginsF> sectionInset(int) const override { return sectionInsets; }
    std::optional<double> lineSpacing(int) const override { return lineSpacingValue; }
    std::optional<double> interitemSpacing(int) const override { return interitemSpacingValue; }
    std::optional<QSizeF> headerSize(int) const override { return header; }
    std::optional<QSizeF> footerSize(int) const override { return footer; }

    QSizeF bounds;
    QMarginsF inset;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QList<QList<QSizeF>> sections;
    std::optional<QMarginsF> sectionInsets;
    std::optional<double> lineSpacingValue;
    std::optional<double> interitemSpacingValue;
    std::optional<QSizeF> header;
    std::optional<QSizeF> footer;
};

} // namespace ornivel
