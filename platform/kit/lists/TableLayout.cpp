/*
 * Stacks headers, rows and footers down the full width, in one of two modes chosen by prepare().
 * Without an estimate it asks for every row's height and hands finished frames to the base class,
 * which then answers the queries. With an estimate it keeps only per-section totals and a height
 * tree, and the queries build frames on demand, measuring rows as they go. m_source marks the
 * second mode and is read long after prepare() returns, so the source must stay alive until the
 * next prepare().
 */
#include "platform/kit/lists/TableLayout.h"

#include <algorithm>

namespace ornivel {

void TableLayout::prepare(const CollectionLayoutSource& source)
{
    const QMarginsF contentInset = source.contentInset();
    const double width = std::max(0.0, source.boundsSize().width() - contentInset.left() - contentInset.right());
    if (m_estimatedRowHeight > 0) {
        m_source = &source;
        m_width = width;
        m_sections.clear();
        std::size_t rows = 0;
        double extras = 0;
        for (int s = 0; s < source.numberOfSections(); ++s) {
            Section section;
            section.header = std::max(0.0, source.headerSize(s) ? source.headerSize(s)->height() : m_headerHeight);
            section.footer = std::max(0.0, source.footerSize(s) ? source.footerSize(s)->height() : m_footerHeight);
            // firstRow and extras are taken before this section is added, so they cover only the
            // sections above. After a section of 3 rows with header 30 and footer 10, the next one
            // gets firstRow 3 and extras 40.
            section.firstRow = rows;
            section.rows = std::max(0, source.numberOfItems(s));
            section.extras = extras;
            rows += std::size_t(section.rows);
            extras += section.header + section.footer;
            m_sections.push_back(section);
        }
        m_heights.reset(rows, m_estimatedRowHeight);
        // No frames are stored, since each later measurement could move the ones below it.
        setAttributes({}, QSizeF(width, extras + m_heights.total()));
        return;
    }
    // Makes estimating() false, which sends the queries back to the base class.
    m_source = nullptr;
    QList<LayoutAttributes> attributes;
    double y = 0;
    for (int s = 0; s < source.numberOfSections(); ++s) {
        const double header = source.headerSize(s) ? source.headerSize(s)->height() : m_headerHeight;
        if (header > 0) {
            attributes << LayoutAttributes{LayoutAttributes::Kind::Header, IndexPath{s, 0}, QRectF(0, y, width, header)};
            y += header;
        }
        const int rows = source.numberOfItems(s);
        for (int r = 0; r < rows; ++r) {
            const IndexPath path{s, r};
            const auto size = source.itemSize(path);
            // A row of height 0 still gets an entry, unlike a header or footer, so each item keeps
            // its attributes.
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

// Summed anew on each call, because the size passed on in prepare() goes stale once a row's
// measured height differs from the estimate.
QSizeF TableLayout::contentSize() const
{
    if (!estimating()) return CollectionLayout::contentSize();
    const double extras = m_sections.empty() ? 0 : m_sections.back().extras + m_sections.back().header + m_sections.back().footer;
    return QSizeF(m_width, extras + m_heights.total());
}

double TableLayout::rowTop(const Section& section, std::size_t row) const
{
    // The row number counts across all sections, so the offset already holds the rows of earlier
    // sections and extras adds their headers and footers. With two rows of 44 and a header of 30
    // in the section above, and a header of 30 here, the first row starts at 30 + 30 + 88 = 148.
    return section.extras + section.header + m_heights.offset(row);
}

void TableLayout::measure(int section, std::size_t row) const
{
    // A row is asked for once; a height that changes in the source later is picked up only after
    // prepare() resets the tree.
    if (m_heights.isMeasured(row)) return;
    const auto size = m_source->itemSize(IndexPath{section, int(row - m_sections[std::size_t(section)].firstRow)});
    m_heights.measure(row, std::max(0.0, size ? size->height() : m_rowHeight));
}

LayoutAttributes TableLayout::rowAttributes(int section, std::size_t row) const
{
    const Section& s = m_sections[std::size_t(section)];
    return LayoutAttributes{LayoutAttributes::Kind::Cell, IndexPath{section, int(row - s.firstRow)},
                            QRectF(0, rowTop(s, row), m_width, m_heights.height(row))};
}

QList<LayoutAttributes> TableLayout::attributesInRect(const QRectF& rect) const
{
    if (!estimating()) return CollectionLayout::attributesInRect(rect);
    QList<LayoutAttributes> out;
    const auto meets = [&rect](const QRectF& frame) {
        // QRectF::intersects is false for an empty rectangle, so a row of height 0 is tested by
        // its corner instead.
        return frame.isEmpty() ? rect.contains(frame.topLeft()) : frame.intersects(rect);
    };
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section& section = m_sections[std::size_t(s)];
        const double top = section.extras + m_heights.offset(section.firstRow);
        // Sections run downwards, so none after this one can meet the rectangle either.
        if (top > rect.bottom()) break;
        if (section.header > 0) {
            const QRectF header(0, top, m_width, section.header);
            if (meets(header)) out << LayoutAttributes{LayoutAttributes::Kind::Header, IndexPath{s, 0}, header};
        }
        // The tree knows only rows, so the start row is looked up after taking off the headers and
        // footers above: y 100 with a header of 30 and rows of 44 looks up 70, which is row 1. The
        // result may lie in an earlier section, hence the max, or past this one, and then the loop
        // does not run.
        const std::size_t end = section.firstRow + std::size_t(section.rows);
        // Rows are measured from the first one the rectangle meets down, each where the ones
        // above it, measured now, leave it.
        std::size_t row = std::max(section.firstRow, m_heights.rowAt(rect.top() - section.extras - section.header));
        for (; row < end; ++row) {
            // Measuring changes the tops of the rows below but not of this one, so its frame can
            // be built straight after.
            measure(s, row);
            const LayoutAttributes cell = rowAttributes(s, row);
            if (cell.frame.top() > rect.bottom()) break;
            if (meets(cell.frame)) out << cell;
        }
        if (section.footer > 0) {
            // Read after the loop, so that the footer sits below the heights just measured.
            const QRectF footer(0, section.extras + section.header + m_heights.offset(end), m_width, section.footer);
            if (meets(footer)) out << LayoutAttributes{LayoutAttributes::Kind::Footer, IndexPath{s, 0}, footer};
        }
    }
    return out;
}

std::optional<LayoutAttributes> TableLayout::attributesForItem(const IndexPath& path) const
{
    if (!estimating()) return CollectionLayout::attributesForItem(path);
    if (path.section < 0 || path.section >= int(m_sections.size())) return std::nullopt;
    const Section& section = m_sections[std::size_t(path.section)];
    if (path.item < 0 || path.item >= section.rows) return std::nullopt;
    const std::size_t row = section.firstRow + std::size_t(path.item);
    // Gives the frame its real height; its top may still rest on estimates for unmeasured rows
    // above and can move later.
    measure(path.section, row);
    return rowAttributes(path.section, row);
}

} // namespace ornivel
