/*
 * Stores the frames a layout has computed and answers queries from them. A subclass hands over its
 * result through setAttributes(), which also builds the index that finds a cell by its path.
 */
#include "platform/kit/lists/CollectionLayout.h"

namespace ornivel {

CollectionLayout::~CollectionLayout() = default;

// QRectF::intersects() is false for an empty rectangle, so such elements are tested by their top
// left corner.
QList<LayoutAttributes> CollectionLayout::attributesInRect(const QRectF& rect) const
{
    QList<LayoutAttributes> out;
    for (const LayoutAttributes& a : m_attributes) {
        // Zero-sized elements still count when they sit inside the rectangle.
        const bool meets = a.frame.isEmpty() ? rect.contains(a.frame.topLeft()) : a.frame.intersects(rect);
        if (meets) out << a;
    }
    return out;
}

std::optional<LayoutAttributes> CollectionLayout::attributesForItem(const IndexPath& path) const
{
    const auto it = m_cells.constFind(path);
    if (it == m_cells.constEnd()) return std::nullopt;
    return m_attributes[*it];
}

// Only cells are indexed, so this scans the list and returns the first match.
std::optional<LayoutAttributes> CollectionLayout::attributesForSupplementary(LayoutAttributes::Kind kind, int section) const
{
    for (const LayoutAttributes& a : m_attributes)
        if (a.kind == kind && a.indexPath.section == section) return a;
    return std::nullopt;
}

QPointF CollectionLayout::targetContentOffset(const QPointF& proposed, const QPointF&, const CollectionLayoutSource&) const
{
    return proposed;
}

bool CollectionLayout::shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const
{
    return oldSize != newSize;
}

void CollectionLayout::setAttributes(QList<LayoutAttributes> attributes, const QSizeF& contentSize)
{
    m_attributes = std::move(attributes);
    m_contentSize = contentSize;
    // The index holds positions in the list, so it must be rebuilt whenever the list is replaced.
    m_cells.clear();
    m_cells.reserve(m_attributes.size());
    for (int i = 0; i < m_attributes.size(); ++i)
        if (m_attributes[i].isCell()) m_cells.insert(m_attributes[i].indexPath, i);
}

} // namespace ornivel
