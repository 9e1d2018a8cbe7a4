/*
 * Checks where the aligned flow layout puts chips: their x under each horizontal alignment, their
 * top within a line under each vertical one, and that the defaults match the plain flow layout.
 * The horizontal tests hand the layout to a real collection view fed by ChipItems and read the
 * frames back after a layout pass. The vertical and default tests call prepare() directly on a
 * StaticLayoutSource, which lets two layouts be compared on the same input. Results are read only
 * after a pass, since changing an alignment moves nothing by itself.
 */
#include "ui/layout/AlignedCollectionViewFlowLayout.h"

#include "tests/support/StaticLayoutSource.h"
#include "tests/ui/layout/ChipItems.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Reads section 0 only. The index stays below the item count, which is why the attributes are
// dereferenced without a check.
QList<QRectF> cellFrames(const CollectionView& view)
{
    QList<QRectF> frames;
    for (int i = 0; i < view.numberOfItems(0); ++i) frames << view.layoutAttributesForItem(IndexPath{0, i})->frame;
    return frames;
}

QList<double> xs(const QList<QRectF>& frames)
{
    QList<double> out;
    for (const QRectF& f : frames) out << f.x();
    return out;
}

// Sets the application-wide layout direction for the length of a block and puts the old one back,
// so that a right-to-left case does not leak into later cases or tests.
class LayoutDirectionScope {
public:
    // The initialiser saves the old direction before the body changes it.
    explicit LayoutDirectionScope(Qt::LayoutDirection direction) : m_before(QGuiApplication::layoutDirection())
    {
        QGuiApplication::setLayoutDirection(direction);
    }
    ~LayoutDirectionScope() { QGuiApplication::setLayoutDirection(m_before); }

private:
    Qt::LayoutDirection m_before;
};

} // namespace

// The chip lists as the screens set them up: a real collection view, section insets from its
// delegate, spacing 10.
TEST(AlignedCollectionViewFlowLayout, ChipsAlignAgainstTheSectionInsets)
{
    struct Case {
        const char* name;
        HorizontalAlignment alignment;
        int width;
        QList<QSizeF> chips;
        QList<double> expectedX;
        QList<double> expectedY;
    };
    // With width 375 and insets of 16 the chips have from 16 to 359. From the left: 16, then 16 +
    // 50 + 10 = 76, then 76 + 80 + 10 = 166. A fourth chip of 200 would start at 236 and end at
    // 436, past 359, so it wraps to y = 30 + 10 = 40. From the right: 359 - 80 = 279, then 279 -
    // 10 - 50 = 219. At width 200 the right edge is 184, so the line of two starts at 24 and the
    // 150 wide chip at 34.
    const QList<Case> cases = {
        {"left, one line", HorizontalAlignment::left, 375, {{50, 30}, {80, 30}, {60, 30}}, {16, 76, 166}, {0, 0, 0}},
        {"left, the second line starts at the inset", HorizontalAlignment::left, 375,
         {{50, 30}, {80, 30}, {60, 30}, {200, 30}}, {16, 76, 166, 16}, {0, 0, 0, 40}},
        {"right, the last chip ends at the inset", HorizontalAlignment::right, 375, {{50, 30}, {80, 30}}, {219, 279}, {0, 0}},
        {"right, each line on its own", HorizontalAlignment::right, 200, {{100, 30}, {50, 30}, {150, 30}}, {24, 134, 34},
         {0, 0, 40}},
        {"a single chip is first and last in its line", HorizontalAlignment::left, 375, {{120, 30}}, {16}, {0}},
        {"a single chip, right", HorizontalAlignment::right, 375, {{120, 30}}, {239}, {0}},
    };
    for (const Case& c : cases) {
        auto layout = std::make_unique<AlignedCollectionViewFlowLayout>(c.alignment, VerticalAlignment::top);
        // Set while the layout is still held here; the next line moves it into the view.
        layout->setMinimumInteritemSpacing(10);
        CollectionView view(std::move(layout));
        test::ChipItems items(c.chips);
        // The inset has to be in place before attach(), which runs the layout pass that asks for
        // it.
        items.inset = QMarginsF(16, 0, 16, 0);
        items.attach(view, QSize(c.width, 400));
        const auto frames = cellFrames(view);
        EXPECT_EQ(xs(frames), c.expectedX) << c.name;
        QList<double> ys;
        for (const QRectF& f : frames) ys << f.y();
        EXPECT_EQ(ys, c.expectedY) << c.name;
    }
}

TEST(AlignedCollectionViewFlowLayout, LeadingAndTrailingFollowTheApplicationsDirection)
{
    struct Case {
        HorizontalAlignment alignment;
        Qt::LayoutDirection direction;
        HorizontalAlignment effective;
        QList<double> expectedX;
    };
    // Leading and trailing swap sides with the direction, while justified is not affected by it.
    // Its empty list of positions means that only the effective alignment is checked.
    const QList<Case> cases = {
        {HorizontalAlignment::leading, Qt::LeftToRight, HorizontalAlignment::left, {16, 76}},
        {HorizontalAlignment::leading, Qt::RightToLeft, HorizontalAlignment::right, {219, 279}},
        {HorizontalAlignment::trailing, Qt::LeftToRight, HorizontalAlignment::right, {219, 279}},
        {HorizontalAlignment::trailing, Qt::RightToLeft, HorizontalAlignment::left, {16, 76}},
        {HorizontalAlignment::justified, Qt::RightToLeft, HorizontalAlignment::justified, {}},
    };
    for (const Case& c : cases) {
        // Lives to the end of the iteration, so the layout pass in attach() still runs under this
        // direction.
        LayoutDirectionScope direction(c.direction);
        auto owned = std::make_unique<AlignedCollectionViewFlowLayout>(c.alignment);
        // The reference reaches the layout itself, not the pointer that is moved into the view
        // further down.
        AlignedCollectionViewFlowLayout& layout = *owned;
        EXPECT_EQ(layout.effectiveHorizontalAlignment(), c.effective) << int(c.alignment) << " " << int(c.direction);
        if (c.expectedX.isEmpty()) continue;
        CollectionView view(std::move(owned));
        test::ChipItems items({{50, 30}, {80, 30}});
        // The right-hand positions come out as 219 and 279 here too: 375 - 16 - 80 = 279, and 279
        // - 10 - 50 = 219, with the layout's default spacing.
        items.inset = QMarginsF(16, 0, 16, 0);
        items.attach(view, QSize(375, 400));
        EXPECT_EQ(xs(cellFrames(view)), c.expectedX) << int(c.alignment) << " " << int(c.direction);
    }
}

TEST(AlignedCollectionViewFlowLayout, VerticalAlignmentWithinALine)
{
    struct Case {
        VerticalAlignment alignment;
        double shortTop, tallTop;
    };
    // A 30-high and a 50-high chip in one line; the flow itself centres the short one at 10.
    for (const Case& c : {Case{VerticalAlignment::top, 0, 0}, Case{VerticalAlignment::center, 10, 0},
                          Case{VerticalAlignment::bottom, 20, 0}}) {
        AlignedCollectionViewFlowLayout layout(HorizontalAlignment::left, c.alignment);
        StaticLayoutSource source(QSizeF(375, 600), {{50, 30}, {80, 50}});
        source.sectionInsets = QMarginsF(16, 0, 16, 0);
        layout.prepare(source);
        const auto& attributes = layout.allAttributes();
        EXPECT_EQ(attributes[0].frame.top(), c.shortTop) << int(c.alignment);
        EXPECT_EQ(attributes[1].frame.top(), c.tallTop) << int(c.alignment);
        // Aligning moves the chip and must not stretch it to the line's height.
        EXPECT_EQ(attributes[0].frame.height(), 30);
    }
}

TEST(AlignedCollectionViewFlowLayout, DefaultsKeepTheFlowAndChangesApplyAtTheNextPass)
{
    // Insets of 8 leave 284 for the items. 100 + 10 + 90 fits on the first line, 250 goes to the
    // second, and 40 no longer fits beside it (250 + 10 + 40 = 300), so several lines of mixed
    // heights are compared.
    StaticLayoutSource source(QSizeF(300, 600), {{100, 40}, {90, 20}, {250, 30}, {40, 10}});
    source.sectionInsets = QMarginsF(8, 4, 8, 4);
    source.header = QSizeF(300, 24);
    FlowLayout flow;
    AlignedCollectionViewFlowLayout layout;
    EXPECT_EQ(layout.horizontalAlignment(), HorizontalAlignment::justified);
    EXPECT_EQ(layout.verticalAlignment(), VerticalAlignment::center);
    flow.prepare(source);
    layout.prepare(source);
    EXPECT_EQ(layout.allAttributes(), flow.allAttributes()); // header included

    layout.setHorizontalAlignment(HorizontalAlignment::left);
    EXPECT_EQ(layout.allAttributes(), flow.allAttributes()); // nothing moves before the next pass
    layout.prepare(source);
    EXPECT_EQ(layout.horizontalAlignment(), HorizontalAlignment::left);
    // Left inset 8, first item 100 and spacing 10 give 118.
    EXPECT_EQ(layout.attributesForItem(IndexPath{0, 1})->frame.x(), 118);
    // The header keeps its place from the plain flow; only cells are aligned.
    EXPECT_EQ(layout.attributesForSupplementary(LayoutAttributes::Kind::Header, 0), flow.attributesForSupplementary(LayoutAttributes::Kind::Header, 0));
}
