#pragma once

#include "platform/kit/lists/CollectionLayout.h"

#include <QMarginsF>

#include <optional>

namespace ornivel {

// A fixed number of equal columns, scrolling vertically. Item width = (the room between the
// section insets - spacing between the columns) / columns, optionally truncated to whole points;
// height = width x heightRatio unless a fixed height is set. Sections follow one another.
class GridLayout : public CollectionLayout {
public:
    explicit GridLayout(int columns = 3) : m_columns(std::max(1, columns)) {}

    int columns() const { return m_columns; }
    void setColumns(int columns) { m_columns = std::max(1, columns); }
    double interitemSpacing() const { return m_interitemSpacing; }
    void setInteritemSpacing(double spacing) { m_interitemSpacing = spacing; }
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF& inset) { m_sectionInset = inset; }
    double heightRatio() const { return m_heightRatio; }
    void setHeightRatio(double ratio) { m_heightRatio = ratio; }
    std::optional<double> fixedItemHeight() const { return m_fixedHeight; }
    void setFixedItemHeight(std::optional<double> height) { m_fixedHeight = height; }
    bool truncatesItemWidth() const { return m_truncates; }
    void setTruncatesItemWidth(bool truncates) { m_truncates = truncates; }

    // The item size at a collection width, as prepare() computes it.
    QSizeF itemSize(double collectionWidth) const;

    void prepare(const CollectionLayoutSource& source) override;
    bool shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const override
    {
        return oldSize.width() != newSize.width();
    }

private:
    int m_columns;
    double m_interitemSpacing = 0;
    double m_lineSpacing = 0;
    QMarginsF m_sectionInset;
    double m_heightRatio = 1.0;
    std::optional<double> m_fixedHeight;
    bool m_truncates = false;
};

} // namespace ornivel
