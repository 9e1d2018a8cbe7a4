// The uncrop canvas's rectangles without a window: fitting a ratio, the picture's spring-back,
// the outline of each ratio, the extension test, outline proposals and their acceptance.
#include "features/roads/crop_outpaint/geometry/FittedFrameUtility.h"
#include "features/roads/crop_outpaint/geometry/OrnivelUncropAspectRatio.h"
#include "features/roads/crop_outpaint/geometry/ResizableFrameMath.h"
#include "features/roads/crop_outpaint/geometry/UncropFrameMath.h"

#include <gtest/gtest.h>

using namespace ornivel;
using P = ResizableViewHandlePosition;
using R = OrnivelUncropAspectRatio;

namespace {
// Insets of 16 points a side, in the order top, leading, bottom, trailing. The last two are
// negative because they are offsets added to the far edges. The ratio table and the container test
// share them, so the outlines and the drag limits are checked against the same margins.
const UncropEdgeConstants kMargins{16, 16, -16, -16};
} // namespace

TEST(UncropFrameMath, AspectFitCentresTheLargestRectangleOfTheRatio)
{
    // The ratio is width over height. A ratio of 2 in 300 x 300 takes the full width, gives a
    // height of 150 and leaves 75 above and below.
    EXPECT_EQ(UncropFrameMath::aspectFitRect(2, {}, QRectF(0, 0, 300, 300)), QRectF(0, 75, 300, 150));
    EXPECT_EQ(UncropFrameMath::aspectFitRect(0.5, {}, QRectF(0, 0, 300, 300)), QRectF(75, 0, 150, 300));
    // Margins come off before the fit: 280 x 260 is left, the square takes 260, and its left edge
    // is 10 + (280 - 260) / 2 = 20.
    EXPECT_EQ(UncropFrameMath::aspectFitRect(1, QMarginsF(10, 20, 10, 20), QRectF(0, 0, 300, 300)), QRectF(20, 20, 260, 260));
}

TEST(UncropFrameMath, ThePictureSpringsBackToTheMinimumAndInsideItsView)
{
    const QRectF parent(0, 0, 300, 400);
    struct Row { const char* what; QRectF child; QRectF parent; QRectF expected; };
    // The minimum is 96 on the shorter side with the shape kept: 50 x 40 scales by 2.4 to 120 x
    // 96, and 100 x 50 by 1.92 to 192 x 96. Moving inside the parent follows the scaling. The fit
    // in the parent outranks the minimum, hence 80 x 80 in the small parent.
    const Row table[] = {
        {"pinched to 50 x 40 grows to 120 x 96 about its centre", QRectF(100, 100, 50, 40), parent, QRectF(65, 72, 120, 96)},
        {"dragged past the right edge comes back to touch it", QRectF(250, 100, 100, 100), parent, QRectF(200, 100, 100, 100)},
        {"dragged past the top-left", QRectF(-30, -10, 100, 50), parent, QRectF(0, 0, 192, 96)},
        {"larger than the view shrinks to its width", QRectF(-50, 0, 600, 300), parent, QRectF(0, 0, 300, 150)},
        {"a parent below the minimum keeps the fit below it", QRectF(10, 10, 50, 50), QRectF(0, 0, 80, 80), QRectF(0, 0, 80, 80)},
        {"already fine stays", QRectF(10, 10, 200, 100), parent, QRectF(10, 10, 200, 100)},
    };
    for (const Row& row : table) EXPECT_EQ(UncropFrameMath::correctedFrame(row.child, row.parent), row.expected) << row.what;
}

TEST(UncropFrameMath, OutlineOfEachRatioOnA400By600Canvas)
{
    const QSizeF canvas(400, 600);
    struct Row { R ratio; UncropEdgeConstants expected; };
    // With 16 points of margin and 72 of extra room, 224 x 424 is left in the middle. A square
    // there is 224 high, so its top is (600 - 224) / 2 = 188. 16:9 is 126 high and starts at 237.
    // The original at 0.5 is limited by height instead: 212 wide, so its leading inset is 94.
    const Row table[] = {
        {R::free(), {88, 88, -88, -88}},
        {R::square(), {188, 88, -188, -88}},
        {R::ar4to5(), {160, 88, -160, -88}},
        {R::ar4to3(), {216, 88, -216, -88}},
        {R::ar3to2(), {225.3333333333333, 88, -225.3333333333333, -88}},
        {R::ar16to9(), {237, 88, -237, -88}},
        {R::original(0.5), {88, 94, -88, -94}},
    };
    for (const Row& row : table) {
        // The extra room is left at its default here, which the expected 88 = 16 + 72 relies on.
        const UncropEdgeConstants c = UncropFrameMath::insetsForAspectRatio(row.ratio, canvas, kMargins);
        EXPECT_NEAR(c.top, row.expected.top, 1e-9) << row.ratio.name().toStdString();
        EXPECT_NEAR(c.leading, row.expected.leading, 1e-9) << row.ratio.name().toStdString();
        EXPECT_NEAR(c.bottom, row.expected.bottom, 1e-9) << row.ratio.name().toStdString();
        EXPECT_NEAR(c.trailing, row.expected.trailing, 1e-9) << row.ratio.name().toStdString();
    }
    // Turning insets back into a rectangle adds the negative far offsets to the canvas size: 400 -
    // 88 - 88 = 224 wide and 600 - 188 - 188 = 224 high.
    EXPECT_EQ(UncropEdgeConstants({188, 88, -188, -88}).rect(canvas), QRectF(88, 188, 224, 224));
}

TEST(UncropFrameMath, TheRoomAroundTheOutlineShrinksOnlyWhereSeventyTwoPointsWouldSqueezeIt)
{
    const UncropEdgeConstants margins{16, 16, -16, -16};
    struct Case { QSizeF container; double expected; };
    // The room is a quarter of the smaller usable side, capped at 72. A height of 320 leaves 288,
    // just enough for 72; 170 leaves 138 and gives 34.5; 40 leaves 8 and gives 2. A default QSizeF
    // is invalid, -1 by -1, and falls back to 72.
    for (const Case& c : {Case{{390, 480}, 72}, Case{{390, 320}, 72}, Case{{390, 170}, 34.5}, Case{{100, 40}, 2}, Case{{}, 72}})
        EXPECT_DOUBLE_EQ(UncropFrameMath::additionalInset(c.container, margins), c.expected) << c.container.height();
    // A short canvas still gets an outline of half its usable height, and the free one with it.
    const UncropEdgeConstants free = UncropFrameMath::insetsForAspectRatio(OrnivelUncropAspectRatio::free(), {390, 170}, margins,
                                                                             UncropFrameMath::additionalInset({390, 170}, margins));
    // Of the 138 usable points, 34.5 go above and below, which leaves 69.
    EXPECT_DOUBLE_EQ(free.rect({390, 170}).height(), 69);
}

TEST(UncropFrameMath, ACanvasIsExtendedByMoreThanOnePoint)
{
    EXPECT_FALSE(UncropFrameMath::isCanvasExtended({224, 224}, {224, 224}));
    // A difference of exactly one point doesn't count, so the comparison must stay strict.
    EXPECT_FALSE(UncropFrameMath::isCanvasExtended({225, 224}, {224, 224}));
    EXPECT_TRUE(UncropFrameMath::isCanvasExtended({226, 224}, {224, 224}));
    EXPECT_TRUE(UncropFrameMath::isCanvasExtended({224, 226}, {224, 224}));
}

TEST(UncropAspectRatio, ValuesNamesIconsAndEquality)
{
    // Zero means no fixed ratio, so it must not be used as a divisor.
    EXPECT_DOUBLE_EQ(R::free().value(), 0);
    EXPECT_DOUBLE_EQ(R::ar16to9().value(), 16.0 / 9);
    EXPECT_EQ(R::ar4to5().name(), QStringLiteral("4:5"));
    EXPECT_EQ(R::ar16to9().iconName(), QStringLiteral("sixteen_ratio_nine"));
    EXPECT_EQ(R::original(1.5), R::original(1.5));
    EXPECT_NE(R::original(1.5), R::original(2));
    // Equality looks at the kind as well as the number: both of these have the ratio 1.
    EXPECT_NE(R::square(), R::original(1));
}

TEST(ResizableFrameMath, ProposalsFollowTheHandleAndALockedRatioHoldsTheOppositeCorner)
{
    const QRectF start(88, 188, 224, 224);
    // 16:9 locked, bottom-right mostly sideways to a width of 320: height 180, top-left fixed.
    const auto wide = ResizableFrameMath::proposal(P::bottomRight, QRectF(40, 40, 160, 90), {160, 20}, R::ar16to9());
    ASSERT_TRUE(wide);
    // The sideways movement is the larger, so the width leads: 160 + 160 = 320 and 320 x 9 / 16 =
    // 180. The 20 points downwards are dropped.
    EXPECT_EQ(*wide, QRectF(40, 40, 320, 180));
    // Top-left with a lock keeps the bottom-right corner.
    const auto topLeft = ResizableFrameMath::proposal(P::topLeft, start, {-40, -10}, R::square());
    ASSERT_TRUE(topLeft);
    // The new size has to be taken off the top-left, otherwise the locked outline would drift away
    // from the corner the user isn't holding.
    EXPECT_EQ(topLeft->bottomRight(), start.bottomRight());
    EXPECT_DOUBLE_EQ(topLeft->width(), topLeft->height());
    // Equal translations: no direction, no correction.
    EXPECT_EQ(*ResizableFrameMath::proposal(P::bottomRight, start, {10, 10}, R::ar16to9()), QRectF(88, 188, 234, 234));
    // Side handles ignore the lock.
    EXPECT_EQ(*ResizableFrameMath::proposal(P::left, start, {-40, 30}, R::square()), QRectF(48, 188, 264, 224));
    // Nothing for an empty rectangle.
    EXPECT_FALSE(ResizableFrameMath::proposal(P::right, start, {-224, 0}, R::free()));
    // Moving the top down by 300 passes the bottom of a 224-high outline, so the height would be
    // negative.
    EXPECT_FALSE(ResizableFrameMath::proposal(P::top, start, {0, 300}, R::free()));
}

TEST(ResizableFrameMath, HandlesReachPastTheOutlineAndHiddenSidesTakeNothing)
{
    const QRectF frame(88, 188, 224, 224);
    EXPECT_EQ(ResizableFrameMath::handleAt({88 - 20, 188 - 20}, frame, true), P::topLeft) << "20 points outside the corner";
    EXPECT_EQ(ResizableFrameMath::handleAt({200, 188}, frame, true), P::top);
    // The last argument tells whether the side handles are shown. The same point that gave the top
    // handle above gives nothing once they are hidden.
    EXPECT_FALSE(ResizableFrameMath::handleAt({200, 188}, frame, false));
    EXPECT_FALSE(ResizableFrameMath::handleAt({200, 300}, frame, true)) << "the interior reaches the picture";
}

TEST(FittedFrameUtility, AProposalMustHoldThePictureAndKeepClearOfTheMarginsOnMovedEdges)
{
    FittedFrameUtility fit;
    fit.innerViewFrame = QRectF(88, 188, 224, 224);
    fit.containerViewFrame = QRectF(0, 0, 400, 600);
    fit.containerInsets = kMargins;
    struct Row { P handle; QRectF test; bool covers; bool inside; };
    // The picture spans 88 to 312 across and 188 to 412 down, and the margins allow 16 to 384 and
    // 16 to 584. Just the edges the handle moves are compared: the last row ends at 374, above the
    // picture's bottom, and still counts as covering it because its right edge, 378, is past 312.
    const Row table[] = {
        {P::left, QRectF(48, 188, 264, 224), true, true},
        {P::left, QRectF(100, 188, 212, 224), false, true},  // uncovers the picture
        {P::left, QRectF(10, 188, 302, 224), true, false},   // crosses the 16-point margin
        {P::top, QRectF(88, 16, 224, 396), true, true},      // exactly on the margin
        {P::bottomRight, QRectF(88, 188, 300, 420), true, false},
        {P::right, QRectF(88, 150, 290, 224), true, true},   // the top is not tested for the right handle
    };
    for (const Row& row : table) {
        // Both tests read the handle and the proposed frame from the object, so the two must be
        // set before either is asked.
        fit.activatedPanHandlePosition = row.handle;
        fit.testFrame = row.test;
        EXPECT_EQ(fit.coversInnerFrame(), row.covers) << int(row.handle);
        EXPECT_EQ(fit.staysInsideContainer(), row.inside) << int(row.handle);
    }
}
