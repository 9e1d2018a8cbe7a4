/*
 * Breaks each section's items into lines and stacks header, insets, lines and footer down a
 * running y. prepare() collects attributes with sizes only; whenever a line is full, its flush
 * step hands the frames to placeLine(), which sets their positions, and advances y. Sizes and
 * insets are transposed on the way in and frames on the way out, so the code between them knows
 * only vertical scrolling.
 */
#include "platform/kit/lists/FlowLayout.h"

#include <algorithm>

namespace ornivel {

namespace {

// The vertical algorithm serves both directions: horizontal scrolling runs it on transposed
// sizes and transposes the frames back.
QSizeF transposed(const QSizeF& s) { return QSizeF(s.height(), s.width()); }
// Swapping x with y and width with height is its own inverse, so the same function converts both
// ways.
QRectF transposed(const QRectF& r) { return QRectF(r.y(), r.x(), r.height(), r.width()); }
QMarginsF transposed(const QMarginsF& m) { return QMarginsF(m.top(), m.left(), m.bottom(), m.right()); }

// Absorbs rounding, so that items meant to fill a line exactly, such as thirds of its length, are
// not pushed to the next one.
constexpr double kFitTolerance = 1e-6;

} // namespace

bool FlowLayout::shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const
{
    if (m_direction == ScrollDirection::Vertical) return oldSize.width() != newSize.width();
    return oldSize.height() != newSize.height();
}

void FlowLayout::placeLine(QList<QRectF*>& frames, const Line& line, const CollectionLayoutSource&) const
{
    double used = 0;
    for (const QRectF* f : frames) used += f->width();
    // Three items of 80 in a line of 300 starting at 10 leave 60 free: the gap is 30 and they sit
    // at 10, 120 and 230. An item wider than the line makes this negative and sticks out equally
    // on both sides.
    const double free = line.length - used;
    double x = line.start;
    double gap = 0;
    if (frames.size() == 1) x = line.start + free / 2;
    else gap = free / double(frames.size() - 1);
    for (QRectF* f : frames) {
        f->moveLeft(x);
        f->moveTop(line.top + (line.height - f->height()) / 2);
        x += f->width() + gap;
    }
}

void FlowLayout::prepare(const CollectionLayoutSource& source)
{
    const bool vertical = m_direction == ScrollDirection::Vertical;
    auto across = [&](const QSizeF& s) { return vertical ? s : transposed(s); };
    auto acrossInset = [&](const QMarginsF& m) { return vertical ? m : transposed(m); };

    const QSizeF bounds = across(source.boundsSize());
    const QMarginsF contentInset = acrossInset(source.contentInset());
    const double width = std::max(0.0, bounds.width() - contentInset.left() - contentInset.right());

    QList<LayoutAttributes> attributes;
    double y = 0;
    const int sections = source.numberOfSections();
    for (int s = 0; s < sections; ++s) {
        const QSizeF header = across(source.headerSize(s).value_or(m_headerSize));
        // The height here is the extent along the scroll axis. With horizontal scrolling a
        // reference size of 40 x 0 arrives as 0 x 40 and still makes a header.
        if (header.height() > 0) {
            attributes << LayoutAttributes{LayoutAttributes::Kind::Header, IndexPath{s, 0}, QRectF(0, y, width, header.height())};
            y += header.height();
        }
        const QMarginsF inset = acrossInset(source.sectionInset(s).value_or(m_sectionInset));
        const double lineSpacing = source.lineSpacing(s).value_or(m_lineSpacing);
        const double spacing = source.interitemSpacing(s).value_or(m_interitemSpacing);
        Line line;
        line.start = inset.left();
        line.length = std::max(0.0, width - inset.left() - inset.right());
        line.spacing = spacing;
        y += inset.top();

        const int count = source.numberOfItems(s);
        const int firstOfSection = int(attributes.size());
        // Line bounds are indexes into attributes, not item numbers, because headers and earlier
        // sections come before them.
        int lineBegin = firstOfSection;
        double lineWidth = 0;
        bool anyLine = false;
        auto flush = [&](int end) {
            // Covers a section without items, whose insets still take up room.
            if (end <= lineBegin) return;
            // Spacing goes before every line but the section's first, so three lines get two gaps.
            if (anyLine) y += lineSpacing;
            QList<QRectF*> frames;
            double height = 0;
            for (int i = lineBegin; i < end; ++i) {
                // These pointers hold only while attributes does not grow; the new item is
                // appended after the flush.
                frames << &attributes[i].frame;
                height = std::max(height, attributes[i].frame.height());
            }
            line.top = y;
            line.height = height;
            placeLine(frames, line, source);
            y += height;
            anyLine = true;
            lineBegin = end;
            lineWidth = 0;
        };
        for (int i = 0; i < count; ++i) {
            const IndexPath path{s, i};
            QSizeF size = across(source.itemSize(path).value_or(m_itemSize));
            size = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
            const int index = int(attributes.size());
            // With a length of 320, spacing 10 and items of 100, three items use exactly 320 and
            // the fourth would need 430, so it starts a new line. The index check lets a line's
            // first item in whatever its width, so no empty line arises.
            if (index > lineBegin && lineWidth + spacing + size.width() > line.length + kFitTolerance) flush(index);
            lineWidth += (index > lineBegin ? spacing : 0) + size.width();
            attributes << LayoutAttributes{LayoutAttributes::Kind::Cell, path, QRectF(QPointF(0, 0), size)};
        }
        // Closes the last line, which no further item would trigger.
        flush(int(attributes.size()));
        y += inset.bottom();

        const QSizeF footer = across(source.footerSize(s).value_or(m_footerSize));
        if (footer.height() > 0) {
            attributes << LayoutAttributes{LayoutAttributes::Kind::Footer, IndexPath{s, 0}, QRectF(0, y, width, footer.height())};
            y += footer.height();
        }
    }

    QSizeF content(width, y);
    if (!vertical) {
        for (LayoutAttributes& a : attributes) a.frame = transposed(a.frame);
        content = transposed(content);
    }
    setAttributes(std::move(attributes), content);
}

} // namespace ornivel
