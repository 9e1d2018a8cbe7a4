/*
 * Lays out the whole collection in one pass from the bounds width and the item counts. A running y
 * moves down through the sections, each placing its cells and then advancing y by the space it
 * took, so the final y is the content height. The section index alone decides the arrangement: 0
 * is the tile, 1 the video rows, anything later the two-column grid.
 */
#include "features/roads/inpainting/home/SampleAssetsHomeLayout.h"

#include <algorithm>

namespace ornivel {

void SampleAssetsHomeLayout::prepare(const CollectionLayoutSource& source)
{
    const double width = source.boundsSize().width();
    // Below a width of 32 the insets would leave a negative width, so it stops at zero.
    const double inner = std::max(0.0, width - 2 * kSideInset);
    QList<LayoutAttributes> attributes;
    double y = 0;
    auto cell = [&attributes](int section, int item, const QRectF& frame) {
        attributes << LayoutAttributes{LayoutAttributes::Kind::Cell, IndexPath::forItem(item, section), frame};
    };
    for (int section = 0; section < source.numberOfSections(); ++section) {
        const int items = source.numberOfItems(section);
        if (section == 0) {
            const double tile = uploadTileHeight(m_type);
            y += 10;
            for (int item = 0; item < items; ++item, y += tile) cell(section, item, QRectF(kSideInset, y, inner, tile));
            // The heading stands under the tile, 10 points below it.
            attributes << LayoutAttributes{LayoutAttributes::Kind::Header, IndexPath::forItem(0, section),
                                           QRectF(0, y + 10, width, kHeaderHeight - 10)};
            // With one inpaint tile, y starts at 10, the tile ends at 238, the heading fills 248
            // to 288, and y becomes 288.
            y += kHeaderHeight;
        } else if (section == 1) {
            for (int item = 0; item < items; ++item, y += kVideoRowHeight)
                cell(section, item, QRectF(kSideInset, y + 10, inner, kVideoRowHeight - 20));
        } else {
            const double column = std::max(0.0, (inner - kColumnSpacing) / 2);
            for (int item = 0; item < items; ++item) {
                const int row = item / 2;
                const double x = kSideInset + (item % 2) * (column + kColumnSpacing);
                cell(section, item, QRectF(x, y + row * kImageRowHeight, column, kImageRowHeight - 10));
            }
            // Rounds up to whole rows: three pictures take two rows, 344 points.
            y += ((items + 1) / 2) * kImageRowHeight;
        }
    }
    setAttributes(attributes, QSizeF(width, y));
}

} // namespace ornivel
