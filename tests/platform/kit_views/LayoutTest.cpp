/*
 * Feeds small sets of item sizes to the flow, aligned flow, grid, paging and table layouts and
 * compares the frames they produce with positions worked out by hand. A test fills a source with
 * sizes, insets and spacing, passes it to prepare(), and then reads the attributes and the content
 * size, so everything must be set before that call. Two helpers reduce a layout to its cell frames
 * or their x positions. The last table test differs: with an estimated row height, later queries
 * go on measuring rows, and frames and content size shift as they do.
 */
#include "platform/kit/lists/AlignedFlowLayout.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/lists/GridLayout.h"
#include "platform/kit/lists/PagingLayout.h"
#include "tests/support/StaticLayoutSource.h"
#include "platform/kit/lists/TableLayout.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Gives nested braces such as {{100, 40}, {100, 20}} an element type, so calls can list plain
// width and height pairs.
QList<QSizeF> sizes(std::initializer_list<QSizeF> list) { return QList<QSizeF>(list); }

// Drops headers and other supplementary views, so frames[n] is the nth cell even when a section
// has a header. Order is that of allAttributes().
QList<QRectF> cellFrames(const CollectionLayout& layout)
{
    QList<QRectF> frames;
    for (const LayoutAttributes& a : layout.allAttributes())
        if (a.isCell()) frames << a.frame;
    return frames;
}

QList<double> xs(const CollectionLayout& layout)
{
    QList<double> out;
    for (const QRectF& f : cellFrames(layout)) out << f.x();
    return out;
}

// The inset applies to the left and right only, so the first line starts at y 0. Lines are always
// 10 apart; only the gap between items can be varied.
StaticLayoutSource chips(double width, QList<QSizeF> items, double inset = 0, double spacing = 10)
{
    StaticLayoutSource source(QSizeF(width, 600), items);
    source.sectionInsets = QMarginsF(inset, 0, inset, 0);
    source.interitemSpacingValue = spacing;
    source.lineSpacingValue = 10;
    return source;
}

} // namespace

// The second item ends at the right edge, 300 - 100 = 200, and sits (40 - 20) / 2 = 10 down its
// line. The third starts at y 40 + 10 = 50 and x (300 - 250) / 2 = 25, which makes the content 50
// + 30 = 80 high.
TEST(FlowLayout, SpreadsFreeSpaceBetweenItemsAndCentresALoneItem)
{
    FlowLayout layout;
    // 100 + 100 fit a 300-wide line with 100 to spare between them; the third breaks the line.
    StaticLayoutSource source = chips(300, sizes({{100, 40}, {100, 20}, {250, 30}}));
    layout.prepare(source);
    const auto frames = cellFrames(layout);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0], QRectF(0, 0, 100, 40));
    EXPECT_EQ(frames[1], QRectF(200, 10, 100, 20)); // centred on the 40-high line
    EXPECT_EQ(frames[2], QRectF(25, 50, 250, 30));  // alone on its line, centred
    EXPECT_EQ(layout.contentSize(), QSizeF(300, 80));
}

// With 10 of inset above and below, a column has 100 - 20 = 80 of height, so each 80-high item
// fills one. The first column starts after the header and the left inset, 30 + 20 = 50; the next
// ones at 50 + 60 + 12 = 122 and 122 + 70 + 12 = 204.
TEST(FlowLayout, HorizontalScrollingMakesColumnsAndHeadersSpanTheHeight)
{
    FlowLayout layout(CollectionLayout::ScrollDirection::Horizontal);
    StaticLayoutSource source(QSizeF(390, 100), sizes({{60, 80}, {70, 80}, {50, 80}}));
    source.sectionInsets = QMarginsF(20, 10, 20, 10);
    source.lineSpacingValue = 12;
    // Only the width counts when scrolling horizontally: the zero height comes out as the full 100
    // of the bounds, ignoring the section insets.
    source.header = QSizeF(30, 0);
    layout.prepare(source);
    EXPECT_EQ(xs(layout), (QList<double>{50, 122, 204}));
    for (const QRectF& f : cellFrames(layout)) EXPECT_EQ(f.y(), 10);
    const auto header = layout.attributesForSupplementary(LayoutAttributes::Kind::Header, 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame, QRectF(0, 0, 30, 100));
    EXPECT_EQ(layout.contentSize(), QSizeF(30 + 20 + 60 + 12 + 70 + 12 + 50 + 20, 100));
}

// Each chip starts 10 after the one before: 16, 16 + 50 + 10 = 76, 76 + 80 + 10 = 166. The fourth
// would run from 236 to 536, past the right inset at 359, so it wraps.
TEST(AlignedFlowLayout, LeftAlignedChipsFollowEachOtherFromTheInset)
{
    AlignedFlowLayout layout(AlignedFlowLayout::Horizontal::Left);
    StaticLayoutSource source = chips(375, sizes({{50, 30}, {80, 30}, {60, 30}, {300, 30}}), 16);
    layout.prepare(source);
    EXPECT_EQ(xs(layout), (QList<double>{16, 76, 166, 16}));
    EXPECT_EQ(cellFrames(layout)[3].y(), 40); // the second line starts at the inset
    EXPECT_EQ(layout.contentSize().height(), 70);
}

// The line is laid out back from 375 - 16 = 359: the last chip starts at 359 - 80 = 279 and the
// one before it at 279 - 10 - 50 = 219. The chips keep their order.
TEST(AlignedFlowLayout, RightAlignedLineEndsAtTheInset)
{
    AlignedFlowLayout layout(AlignedFlowLayout::Horizontal::Right);
    layout.prepare(chips(375, sizes({{50, 30}, {80, 30}}), 16));
    EXPECT_EQ(xs(layout), (QList<double>{219, 279}));
}

// Leading matches Left in a left-to-right layout and Right in a right-to-left one; Trailing is the
// reverse. Only the block of chips changes side: the first item stays leftmost in all four cases.
TEST(AlignedFlowLayout, LeadingAndTrailingFollowTheLayoutDirection)
{
    struct Case {
        AlignedFlowLayout::Horizontal alignment;
        Qt::LayoutDirection direction;
        QList<double> expected;
    };
    const QList<Case> cases = {
        {AlignedFlowLayout::Horizontal::Leading, Qt::LeftToRight, {16, 76}},
        {AlignedFlowLayout::Horizontal::Leading, Qt::RightToLeft, {219, 279}},
        {AlignedFlowLayout::Horizontal::Trailing, Qt::RightToLeft, {16, 76}},
        {AlignedFlowLayout::Horizontal::Trailing, Qt::LeftToRight, {219, 279}},
    };
    for (const Case& c : cases) {
        AlignedFlowLayout layout(c.alignment);
        StaticLayoutSource source = chips(375, sizes({{50, 30}, {80, 30}}), 16);
        // The direction comes from the source, not from the layout, so it has to be set before
        // prepare() reads it.
        source.direction = c.direction;
        layout.prepare(source);
        EXPECT_EQ(xs(layout), c.expected) << int(c.alignment) << " " << int(c.direction);
    }
}

// The line is as high as its tallest chip, 50, so the 30-high chip has 20 to spare: 0 above it for
// Top, 10 for Center, 20 for Bottom. The tall chip stays at 0 in each case.
TEST(AlignedFlowLayout, VerticalAlignmentWithinALine)
{
    struct Case {
        AlignedFlowLayout::Vertical alignment;
        double firstTop, secondTop;
    };
    // A 30-high and a 50-high chip: the flow centres the short one at 10.
    for (const Case& c : {Case{AlignedFlowLayout::Vertical::Top, 0, 0}, Case{AlignedFlowLayout::Vertical::Center, 10, 0},
                          Case{AlignedFlowLayout::Vertical::Bottom, 20, 0}}) {
        AlignedFlowLayout layout(AlignedFlowLayout::Horizontal::Left, c.alignment);
        layout.prepare(chips(375, sizes({{50, 30}, {80, 50}}), 16));
        const auto frames = cellFrames(layout);
        EXPECT_EQ(frames[0].top(), c.firstTop) << int(c.alignment);
        EXPECT_EQ(frames[1].top(), c.secondTop) << int(c.alignment);
    }
}

// A default-constructed AlignedFlowLayout has to match the plain flow exactly. The sizes cover
// both kinds of line: 284 is usable, so 100 and 90 share the first, while 250 + 10 + 40 = 300 is
// too wide and leaves the last two items alone on theirs.
TEST(AlignedFlowLayout, JustifiedAndCentredKeepTheFlowsFrames)
{
    const StaticLayoutSource source = chips(300, sizes({{100, 40}, {90, 20}, {250, 30}, {40, 10}}), 8);
    FlowLayout flow;
    AlignedFlowLayout aligned;
    flow.prepare(source);
    aligned.prepare(source);
    EXPECT_EQ(cellFrames(aligned), cellFrames(flow));
}

// Cells are square and their side comes from the width: 390 / 3 = 130, or (390 - 2 * 10) / 3 =
// 123.3, cut to 123. The point lost to truncation stays free at the right, as the third cell ends
// at 266 + 123 = 389. The fourth item opens a second row, hence two heights and one spacing in the
// content.
TEST(GridLayout, EqualColumns)
{
    struct Case {
        double width, spacing;
        bool truncate;
        QSizeF size;
        QList<double> xs;
    };
    const QList<Case> cases = {
        {390, 0, false, {130, 130}, {0, 130, 260, 0}},
        {390, 10, true, {123, 123}, {0, 133, 266, 0}},
    };
    for (const Case& c : cases) {
        GridLayout layout(3);
        layout.setInteritemSpacing(c.spacing);
        layout.setLineSpacing(c.spacing);
        layout.setTruncatesItemWidth(c.truncate);
        layout.prepare(StaticLayoutSource(QSizeF(c.width, 800), QList<QSizeF>(4, QSizeF())));
        const auto frames = cellFrames(layout);
        EXPECT_EQ(frames[0].size(), c.size);
        EXPECT_EQ(xs(layout), c.xs);
        EXPECT_EQ(frames[3].y(), c.size.height() + c.spacing);
        EXPECT_EQ(layout.contentSize().height(), 2 * c.size.height() + c.spacing);
    }
}

// A card is the bounds less the insets, 390 - 44 by 300 - 20, and cards repeat every 346 + 12 =
// 358. The frames start at 0, 0 because the insets are not part of them; preferredContentInset()
// reports them for the scrolling view to apply.
TEST(PagingLayout, CardsOnePerScreenAndSnapping)
{
    PagingLayout layout;
    layout.setInsets(QMarginsF(22, 10, 22, 10));
    layout.setInteritemSpacing(12);
    const StaticLayoutSource source(QSizeF(390, 300), QList<QSizeF>(5, QSizeF()));
    layout.prepare(source);
    EXPECT_EQ(layout.cardSize(), QSizeF(346, 280));
    const auto frames = cellFrames(layout);
    EXPECT_EQ(frames[0].center().x(), 173);
    EXPECT_EQ(frames[1].center().x(), 531);
    EXPECT_EQ(frames[2].center().x(), 889);
    EXPECT_EQ(frames[0].top(), 0);
    EXPECT_EQ(layout.preferredContentInset(), QMarginsF(22, 10, 22, 10));

    struct Snap {
        double proposed, expected;
    };
    // Card n rests at n * 358 - 22. A proposal goes to the nearest card: 200 is (200 + 22) / 358 =
    // 0.62 cards along and moves to 336, while 150 is 0.48 along and falls back to -22. Past the
    // end the last card, 4, wins. The y value passes through unchanged.
    for (const Snap& s : {Snap{200, 336}, Snap{-22, -22}, Snap{150, -22}, Snap{700, 694}, Snap{5000, 4 * 358 - 22}})
        EXPECT_EQ(layout.targetContentOffset(QPointF(s.proposed, -10), {}, source), QPointF(s.expected, -10)) << s.proposed;

    // Preparing again with no items must clear the five earlier cards, and asking for an item then
    // gives an empty result.
    layout.prepare(StaticLayoutSource(QSizeF(390, 300), {}));
    EXPECT_TRUE(layout.allAttributes().isEmpty());
    EXPECT_FALSE(layout.attributesForItem(IndexPath{0, 0}));
}

// Rows and headers span the width whatever width they give, and a row with no size of its own is
// 44 high. Stacked up: header 0 to 30, rows to 74 and 154, second header to 184, last row to 204.
TEST(TableLayout, RowsOfMixedHeightsUnderSectionHeaders)
{
    TableLayout layout;
    StaticLayoutSource source;
    source.bounds = QSizeF(320, 500);
    source.sections = {{QSizeF(), QSizeF(0, 80)}, {QSizeF(0, 20)}};
    source.header = QSizeF(0, 30);
    layout.prepare(source);
    const auto frames = cellFrames(layout);
    EXPECT_EQ(frames, (QList<QRectF>{{0, 30, 320, 44}, {0, 74, 320, 80}, {0, 184, 320, 20}}));
    EXPECT_EQ(layout.contentSize(), QSizeF(320, 204));
    EXPECT_EQ(layout.attributesInRect(QRectF(0, 150, 320, 40)).size(), 3); // row 2, header 2, row 3
}

namespace {
// Rows of 44 points, every tenth twice as high, with the rows asked for counted.
class CountingRows : public StaticLayoutSource {
public:
    // Sets the bounds alone and leaves the base class's sections empty, since the overrides below
    // supply the counts and sizes.
    explicit CountingRows(int rows) : m_rows(rows) { bounds = QSizeF(320, 600); }
    int numberOfSections() const override { return 1; }
    int numberOfItems(int) const override { return m_rows; }
    std::optional<QSizeF> itemSize(const IndexPath& path) const override
    {
        ++asked;
        return QSizeF(0, path.item % 10 == 0 ? 88 : 44);
    }
    // Counts every call to itemSize(), repeats for the same row included. It is mutable because
    // that method is const.
    mutable int asked = 0;

private:
    int m_rows;
};
} // namespace

TEST(TableLayout, EstimatedRowsAreMeasuredOnlyAsTheyAreAskedFor)
{
    // Measured as they are asked for, rows land where a full prepare puts them.
    StaticLayoutSource source;
    source.bounds = QSizeF(320, 500);
    source.sections = {{QSizeF(), QSizeF(0, 80)}, {QSizeF(0, 20)}};
    source.header = QSizeF(0, 30);
    TableLayout estimated;
    estimated.setEstimatedRowHeight(50);
    estimated.prepare(source);
    // Two headers of 30 and three rows at the estimate of 50 make 210; once all rows are measured
    // the height drops to 204.
    EXPECT_EQ(estimated.contentSize(), QSizeF(320, 60 + 3 * 50)) << "every row at the estimate";
    QList<QRectF> frames;
    for (const LayoutAttributes& a : estimated.attributesInRect(QRectF(0, 0, 320, 1000)))
        if (a.isCell()) frames << a.frame;
    EXPECT_EQ(frames, (QList<QRectF>{{0, 30, 320, 44}, {0, 74, 320, 80}, {0, 184, 320, 20}}));
    EXPECT_EQ(estimated.contentSize(), QSizeF(320, 204));

    // A long table prepares without a row, and a screen asks for the rows it shows.
    CountingRows rows(100000);
    TableLayout table;
    table.setEstimatedRowHeight(44);
    table.prepare(rows);
    EXPECT_EQ(rows.asked, 0);
    EXPECT_EQ(table.contentSize().height(), 100000 * 44.0);
    const QList<LayoutAttributes> top = table.attributesInRect(QRectF(0, 0, 320, 600));
    // Rows 0 to 11 cover 600 points: 88 + 9 * 44 = 484, then 572 with the tall row 10, then 616.
    // The limit of 16 leaves a little slack.
    EXPECT_LE(rows.asked, 16);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.first().frame, QRectF(0, 0, 320, 88));
    EXPECT_EQ(top.at(1).frame, QRectF(0, 88, 320, 44));
    // Far down: the row asked for is measured where the rows above, at the estimate, leave it.
    const auto deep = table.attributesForItem(IndexPath{0, 50000});
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->frame, QRectF(0, 50000 * 44.0 + 2 * 44.0, 320, 88)) << "the two tall rows measured at the top, each 44 more";
    // The strip starts 1 below the row's top and is 10 high, so it lies inside this 88-high row
    // and must find no neighbour.
    const QList<LayoutAttributes> there = table.attributesInRect(QRectF(0, deep->frame.top() + 1, 320, 10));
    ASSERT_EQ(there.size(), 1);
    EXPECT_EQ(there.first().indexPath, (IndexPath{0, 50000}));
    // The count runs over the whole test, so the jump to row 50000 may add just a few rows to
    // those of the first screen.
    EXPECT_LE(rows.asked, 20);
}
