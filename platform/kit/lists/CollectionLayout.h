#pragma once

#include "platform/kit/lists/CollectionLayoutSource.h"
#include "platform/kit/lists/LayoutAttributes.h"

#include <QHash>
#include <QList>
#include <QPointF>

#include <optional>

namespace ornivel {

// Computes where every element of a collection goes: plain logic, callable without a widget.
// prepare() reads the source and stores every frame; the queries then answer from them until
// the next prepare().
class CollectionLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    virtual ~CollectionLayout();

    virtual ScrollDirection scrollDirection() const { return ScrollDirection::Vertical; }

    virtual void prepare(const CollectionLayoutSource& source) = 0;

    virtual QSizeF contentSize() const { return m_contentSize; }
    // Every element whose frame meets the rectangle, in the order prepare() made them.
    virtual QList<LayoutAttributes> attributesInRect(const QRectF& rect) const;
    virtual std::optional<LayoutAttributes> attributesForItem(const IndexPath& path) const;
    std::optional<LayoutAttributes> attributesForSupplementary(LayoutAttributes::Kind kind, int section) const;
    const QList<LayoutAttributes>& allAttributes() const { return m_attributes; }

    // Where a drag that would come to rest at proposed (with this velocity, points per second)
    // settles instead. The base keeps the proposal.
    virtual QPointF targetContentOffset(const QPointF& proposed, const QPointF& velocity,
                                        const CollectionLayoutSource& source) const;
    // Whether a new visible size needs a new prepare(). The base says yes for any change.
    virtual bool shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const;

    // Whether the layout measures elements as they are asked for, so that its content size can
    // change between two prepare() calls.
    virtual bool measuresAsItShows() const { return false; }

    // What the layout asks of the collection view that shows it, if anything.
    virtual std::optional<QMarginsF> preferredContentInset() const { return std::nullopt; }
    virtual std::optional<double> preferredDecelerationRate() const { return std::nullopt; }

protected:
    void setAttributes(QList<LayoutAttributes> attributes, const QSizeF& contentSize);

private:
    QList<LayoutAttributes> m_attributes;
    QHash<IndexPath, int> m_cells;
    QSizeF m_contentSize;
};

} // namespace ornivel
