/*
 * Computes one item size for the whole grid and derives every frame from the item's index by
 * division and remainder. Only the bounds, content inset and counts are read from the source, so
 * delegate sizes and spacings have no effect here.
 */
#include "platform/kit/lists/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

QSizeF GridLayout::itemSize(double collectionWidth) const
{
    // A width of 375 with three columns, spacing 1 and no insets leaves 373, or 124.33 each;
    // truncated to 124, the row ends one point short of the right edge.
    const double room = collectionWidth - m_sectionInset.left() - m_sectionInset.right() - m_interitemSpacing * (m_columns - 1);
    double width = std::max(0.0, room / m_columns);
    if (m_truncates) width = std::trunc(width);
    const double height = m_fixedHeight ? std::max(0.0, *m_fixedHeight) : width * m_heightRatio;
    return QSizeF(width, std::max(0.0, height));
}

void GridLayout::prepare(const CollectionLayoutSource& source)
{
    const QMarginsF contentInset = source.contentInset();
    const double width = std::max(0.0, source.boundsSize().width() - contentInset.left() - contentInset.right());
    const QSizeF size = itemSize(width);
    QList<LayoutAttributes> attributes;
    double y = 0;
    for (int s = 0; s < source.numberOfSections(); ++s) {
        const int count = source.numberOfItems(s);
        y += m_sectionInset.top();
        for (int i = 0; i < count; ++i) {
            // The column count is at least 1, so the division holds; with three columns item 7 is
            // in row 2, column 1.
            const int row = i / m_columns;
            const int column = i % m_columns;
            const QPointF origin(m_sectionInset.left() + column * (size.width() + m_interitemSpacing),
                                 y + row * (size.height() + m_lineSpacing));
            attributes << LayoutAttributes{LayoutAttributes::Kind::Cell, IndexPath{s, i}, QRectF(origin, size)};
        }
        // Rounds up: 7 items in three columns give 3 rows. No items give 0, and the check below
        // then keeps a negative spacing out of y.
        const int rows = (count + m_columns - 1) / m_columns;
        if (rows > 0) y += rows * size.height() + (rows - 1) * m_lineSpacing;
        y += m_sectionInset.bottom();
    }
    setAttributes(std::move(attributes), QSizeF(width, y));
}

} // namespace ornivel
