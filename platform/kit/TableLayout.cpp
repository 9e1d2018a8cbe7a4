/*
 * Stacks headers, rows and footers from top to bottom in one pass, with y as the running offset
 * that ends as the content height. Sizes from the source win over the layout's own heights, and
 * only their height is used. With a header of 20 and two rows of 44, the rows start at 20 and 64
 * and the content is 108 high.
 */
#include "platform/kit/TableLayout.h"

#include <algorithm>

namespace ornivel {

void TableLayout::prepare(const CollectionLayoutSource& source)
{
    const QMarginsF contentInset = source.contentInset();
    const double width = std::max(0.0, source.boundsSize().width() - contentInset.left() - contentInset.right());
    QList<LayoutAttributes> attributes;
    double y = 0;
    for (int s = 0; s < source.numberOfSections(); ++s) {
        const double header = source.headerSize(s) ? source.headerSize(s)->height() : m_headerHeight;
        // A header without height gets no entry and takes no space; the footer below follows the
        // same rule.
        if (header > 0) {
            attributes << LayoutAttributes{LayoutAttributes::Kind::Header, IndexPath{s, 0}, QRectF(0, y, width, header)};
            y += header;
        }
        const int rows = source.numberOfItems(s);
        for (int r = 0; r < rows; ++r) {
            const IndexPath path{s, r};
            const auto size = source.itemSize(path);
            // A negative height would pull later rows upward, so it counts as 0. Such a row still
            // gets its entry, so each item has one.
            const double height = std::max(0.0, size ? size->height() : m_rowHeight);
            attributes << LayoutAttributes{LayoutAttributes::Kind::Cell, path, QRectF(0, y, width, height)};
            y += height;
        }
        const double footer = source.footerSize(s) ? source.footerSize(s)->height() : m_footerHeight;
        if (footer > 0) {
            attributes << LayoutAttributes{LayoutAttributes::Kind::Footer, IndexPath{s, 0}, QRectF(0, y, width, footer)};
            y += footer;
        }
    }
    setAttributes(std::move(attributes), QSizeF(width, y));
}

} // namespace ornivel
