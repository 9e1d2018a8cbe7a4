#pragma once

#include "platform/kit/CollectionLayout.h"

namespace ornivel {

// Rows spanning the width, one under the other, section by section, each section with an optional
// header and footer. A row is as high as the source's item height, else rowHeight().
class TableLayout : public CollectionLayout {
public:
    static constexpr double kDefaultRowHeight = 44.0;

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    double sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(double height) { m_headerHeight = height; }
    double sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(double height) { m_footerHeight = height; }

    void prepare(const CollectionLayoutSource& source) override;
    bool shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const override
    {
        return oldSize.width() != newSize.width();
    }

private:
    double m_rowHeight = kDefaultRowHeight;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
};

} // namespace ornivel
