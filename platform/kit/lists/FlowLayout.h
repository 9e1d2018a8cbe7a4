#pragma once

#include "platform/kit/lists/CollectionLayout.h"

#include <QMarginsF>
#include <QSizeF>

namespace ornivel {

// Items in lines, as a phone's flow layout makes them: each section (header, inset, items, footer)
// fills lines across the collection, breaking when the next item would not fit; the lines run
// down the content (vertical scrolling) or across it (horizontal scrolling, the lines then being
// columns). Within a line the free space is spread evenly between the items, a line of one item
// is centred, and every item is centred on the line's middle. The delegate's answers win over the
// layout's own sizes and spacings.
class FlowLayout : public CollectionLayout {
public:
    explicit FlowLayout(ScrollDirection direction = ScrollDirection::Vertical) : m_direction(direction) {}

    ScrollDirection scrollDirection() const override { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size) { m_itemSize = size; }
    double minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_interitemSpacing = spacing; }
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF& inset) { m_sectionInset = inset; }
    // Headers and footers span the collection across the lines; a zero size leaves them out.
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size) { m_headerSize = size; }
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF& size) { m_footerSize = size; }

    void prepare(const CollectionLayoutSource& source) override;
    // Only a change across the lines moves items.
    bool shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const override;

protected:
    // One line as it is being placed. Coordinates are those of vertical scrolling: "across" is x,
    // "along" is y. With horizontal scrolling the frames are handed over transposed, and given
    // back the same way.
    struct Line {
        double start = 0;    // where the line begins across (the section's leading inset)
        double length = 0;   // the room across, between the section's insets
        double top = 0;      // where the line begins along the scroll axis
        double height = 0;   // the tallest item of the line
        double spacing = 0;  // the section's inter-item spacing
    };

    // Sets the frames of one line's items; they arrive with their sizes and origin (0, 0).
    virtual void placeLine(QList<QRectF*>& frames, const Line& line, const CollectionLayoutSource& source) const;

private:
    ScrollDirection m_direction;
    QSizeF m_itemSize{50, 50};
    double m_lineSpacing = 10;
    double m_interitemSpacing = 10;
    QMarginsF m_sectionInset;
    QSizeF m_headerSize;
    QSizeF m_footerSize;
};

} // namespace ornivel
