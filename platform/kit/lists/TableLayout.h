#pragma once

#include "platform/kit/lists/CollectionLayout.h"
#include "platform/kit/lists/RowHeights.h"

#include <vector>

namespace ornivel {

// Rows spanning the width, one under the other, section by section, each section with an optional
// header and footer. A row is as high as the source's item height, else rowHeight().
//
// With an estimated row height, rows are measured only as they are shown or asked for: until then
// each counts as the estimate, so a table of any number of rows prepares without asking for a
// row's height at all, and rows below a measured one move by what it differs. The content size
// follows as rows are measured.
class TableLayout : public CollectionLayout {
public:
    static constexpr double kDefaultRowHeight = 44.0;

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    double sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(double height) { m_headerHeight = height; }
    double sectionFooterHeight() const { return m_footerHeight; }
    void setSectionFooterHeight(double height) { m_footerHeight = height; }
    // 0, the default: every row measured as the layout prepares.
    double estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(double height) { m_estimatedRowHeight = height > 0 ? height : 0; }

    void prepare(const CollectionLayoutSource& source) override;
    QSizeF contentSize() const override;
    QList<LayoutAttributes> attributesInRect(const QRectF& rect) const override;
    std::optional<LayoutAttributes> attributesForItem(const IndexPath& path) const override;
    bool measuresAsItShows() const override { return estimating(); }
    bool shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const override
    {
        return oldSize.width() != newSize.width();
    }

private:
    struct Section {
        double header = 0;
        double footer = 0;
        std::size_t firstRow = 0; // of all the rows
        int rows = 0;
        double extras = 0; // the headers and footers of the sections before it
    };
    bool estimating() const { return m_source != nullptr; }
    double rowTop(const Section& section, std::size_t row) const;
    LayoutAttributes rowAttributes(int section, std::size_t row) const;
    void measure(int section, std::size_t row) const;

    double m_rowHeight = kDefaultRowHeight;
    double m_headerHeight = 0;
    double m_footerHeight = 0;
    double m_estimatedRowHeight = 0;
    // Estimating: the source rows are measured from, and what is known of the rows so far.
    const CollectionLayoutSource* m_source = nullptr;
    double m_width = 0;
    std::vector<Section> m_sections;
    mutable RowHeights m_heights;
};

} // namespace ornivel
