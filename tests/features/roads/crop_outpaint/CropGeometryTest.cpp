// The crop primitives' arithmetic, without a window: orientation and mirroring, the upright
// redraw, the crop renderer, the grid's hit bands and lines, grid drags and the dial's numbers.
#include "features/roads/crop_outpaint/geometry/CropFrameMath.h"
#include "features/roads/crop_outpaint/geometry/CropImageOrientation.h"
#include "features/roads/crop_outpaint/geometry/CropImageRendering.h"
#include "features/roads/crop_outpaint/geometry/DegreesDialMath.h"
#include "features/roads/crop_outpaint/geometry/GridAspectRatio.h"
#include "features/roads/crop_outpaint/geometry/GridGeometry.h"
#include "ui/style/ImageHelpers.h"

#include "tests/features/roads/crop_outpaint/QuadrantPicture.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <limits>

using namespace ornivel;
using O = Image::Orientation;

namespace {

QColor at(const QImage& image, double fx, double fy)
{
    return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}

} // namespace

TEST(CropOrientation, QuarterTurnsCycleBothWaysAndCarryTheirAngles)
{
    CropImageOrientation o = CropImageOrientation::up;
    for (int i = 0; i < 4; ++i) o = orientationTurnedLeft(o);
    EXPECT_EQ(o, CropImageOrientation::up);
    EXPECT_EQ(orientationTurnedRight(orientationTurnedLeft(CropImageOrientation::up)), CropImageOrientation::up);
    EXPECT_EQ(orientationTurnedLeft(CropImageOrientation::up), CropImageOrientation::left);
    EXPECT_EQ(orientationTurnedRight(CropImageOrientation::up), CropImageOrientation::right);
    EXPECT_DOUBLE_EQ(orientationAngle(CropImageOrientation::left), 1.5 * M_PI);
    EXPECT_DOUBLE_EQ(orientationDegrees(CropImageOrientation::left), 270);
    EXPECT_DOUBLE_EQ(orientationAngle(CropImageOrientation::right), 0.5 * M_PI);
    EXPECT_DOUBLE_EQ(orientationDegrees(CropImageOrientation::down), 180);
}

TEST(CropImageRendering, MirrorMapsEveryOrientationAndTwiceGivesItBack)
{
    struct Row { O from, leftRight, topBottom; };
    const Row table[] = {
        {O::Up, O::UpMirrored, O::DownMirrored},       {O::Down, O::DownMirrored, O::UpMirrored},
        {O::Left, O::RightMirrored, O::LeftMirrored},  {O::Right, O::LeftMirrored, O::RightMirrored},
        {O::UpMirrored, O::Up, O::Down},               {O::DownMirrored, O::Down, O::Up},
        {O::LeftMirrored, O::Right, O::Left},          {O::RightMirrored, O::Left, O::Right},
    };
    for (const Row& row : table) {
        EXPECT_EQ(CropImageRendering::mirroredLeftRight(row.from), row.leftRight) << int(row.from);
        EXPECT_EQ(CropImageRendering::mirroredTopBottom(row.from), row.topBottom) << int(row.from);
        EXPECT_EQ(CropImageRendering::mirroredLeftRight(CropImageRendering::mirroredLeftRight(row.from)), row.from);
        EXPECT_EQ(CropImageRendering::mirroredTopBottom(CropImageRendering::mirroredTopBottom(row.from)), row.from);
    }
    // The pixels stay; the flag changes what is shown.
    const Image picture(test::quadrantPicture(40, 20));
    const auto flipped = CropImageRendering::flippedHorizontally(picture);
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->bitmap().cacheKey(), picture.bitmap().cacheKey());
    EXPECT_EQ(at(flipped->oriented(), 0.1, 0.1), QColor(Qt::green));
    EXPECT_FALSE(CropImageRendering::flippedHorizontally(Image()));
    EXPECT_FALSE(CropImageRendering::flippedVertically(Image()));
}

TEST(CropImageRendering, UprightRedrawKeepsAnUprightBitmapAndTurnsASidewaysOne)
{
    const QImage stored = test::quadrantPicture(1000, 500);
    const Image up(stored);
    const auto same = CropImageRendering::fixedOrientationImage(up);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->cacheKey(), stored.cacheKey()) << "an upright picture gives its own bitmap";
    const Image sideways(test::quadrantPicture(500, 1000), 1.0, O::Right);
    const auto upright = CropImageRendering::fixedOrientationImage(sideways);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->size(), QSize(1000, 500));
    EXPECT_FALSE(CropImageRendering::fixedOrientationImage(Image()));
}

TEST(CropImageRendering, RendererTruncatesTheOutputAndRefusesUnusableSizes)
{
    const QImage bitmap = test::quadrantPicture(335, 168);
    const auto crop = CropImageRendering::transformedImage(bitmap, QTransform(), 335, QSizeF(335, 167.5), QSizeF(335, 167.5));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->size(), QSize(335, 167));
    EXPECT_EQ(at(*crop, 0.1, 0.1), QColor(Qt::red));
    EXPECT_EQ(at(*crop, 0.9, 0.9), QColor(Qt::white));

    // A crop larger than the picture is black where nothing covers it.
    const auto wide = CropImageRendering::transformedImage(bitmap, QTransform(), 670, QSizeF(670, 335), QSizeF(335, 167.5));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->pixelColor(2, 2), QColor(Qt::black));

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(CropImageRendering::transformedImage(bitmap, QTransform(), inf, QSizeF(1, 1), QSizeF(1, 1)));
    EXPECT_FALSE(CropImageRendering::transformedImage(bitmap, QTransform(), nan, QSizeF(1, 1), QSizeF(1, 1)));
    EXPECT_FALSE(CropImageRendering::transformedImage(bitmap, QTransform(), 100, QSizeF(0, 50), QSizeF(1, 1)));
    EXPECT_FALSE(CropImageRendering::transformedImage(bitmap, QTransform(), 0.5, QSizeF(10, 10), QSizeF(1, 1)));
    EXPECT_FALSE(CropImageRendering::transformedImage(QImage(), QTransform(), 10, QSizeF(10, 10), QSizeF(10, 10)));
}

TEST(ImageHelpersRotated, TurnsStoredPixelsUprightForTheLabsTwoCases)
{
    // 180 on an upright 400 x 300 picture turns it upside down.
    const auto down = ImageHelpers::rotated(Image(test::quadrantPicture(400, 300)), 180);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->pixelSize(), QSize(400, 300));
    EXPECT_EQ(at(down->bitmap(), 0.1, 0.1), QColor(Qt::white));
    EXPECT_EQ(at(down->bitmap(), 0.9, 0.9), QColor(Qt::red));

    // 90 on a picture whose orientation is right (stored 400 x 300, shown 300 x 400) gives it upright.
    const Image right(test::quadrantPicture(400, 300), 1.0, O::Right);
    const auto upright = ImageHelpers::rotated(right, 90);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->pixelSize(), QSize(300, 400));
    EXPECT_EQ(upright->orientation(), O::Up);
    const QImage expected = right.oriented();
    for (const auto& [fx, fy] : {std::pair{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.9}, {0.9, 0.9}})
        EXPECT_EQ(at(upright->bitmap(), fx, fy), at(expected, fx, fy)) << fx << "," << fy;
    EXPECT_FALSE(ImageHelpers::rotated(Image(), 90));
}

TEST(GridGeometry, EdgeBandsCornersFirstAndMinimumEdgesOnly)
{
    const QRectF frame(20, 132.5, 335, 335);
    struct Row { QPointF p; GridEdge edge; };
    const Row table[] = {
        {{30, 140}, GridEdge::topLeft},   {{10, 300}, GridEdge::left},      {{200, 120}, GridEdge::top},
        {{350, 460}, GridEdge::bottomRight}, {{200, 300}, GridEdge::unknown}, {{400, 300}, GridEdge::unknown},
        {{340, 140}, GridEdge::topRight}, {{30, 460}, GridEdge::bottomLeft}, {{360, 300}, GridEdge::right},
        {{200, 480}, GridEdge::bottom},
        // The grown frame's right edge (x = 375) is outside, its left edge (x = 0) inside.
        {{375, 300}, GridEdge::unknown},  {{0, 300}, GridEdge::left},
    };
    for (const Row& row : table)
        EXPECT_EQ(GridGeometry::edge(row.p, frame), row.edge) << row.p.x() << "," << row.p.y();
    EXPECT_TRUE(GridGeometry::isOnBorder({10, 300}, frame));
    EXPECT_FALSE(GridGeometry::isOnBorder({200, 300}, frame));
    // A longer corner length widens the bands to 60 points.
    EXPECT_EQ(GridGeometry::edge({-5, 300}, frame, 30), GridEdge::left);
    EXPECT_EQ(GridGeometry::edge({-5, 300}, frame), GridEdge::unknown);
}

TEST(GridGeometry, LinesSitOutsideTheFrameCornersCoverThemAndThirdsDivideIt)
{
    const QRectF f(20, 100, 300, 150);
    const auto thin = GridGeometry::outerLines(f, {1, 1, 1, 1});
    EXPECT_EQ(thin[0], QRectF(19, 100, 1, 150)); // left
    EXPECT_EQ(thin[1], QRectF(320, 100, 1, 150)); // right
    EXPECT_EQ(thin[2], QRectF(20, 99, 300, 1));  // top
    EXPECT_EQ(thin[3], QRectF(20, 250, 300, 1)); // bottom
    EXPECT_EQ(GridGeometry::outerLines(f, {1, 1, 2, 1})[2], QRectF(20, 98, 300, 2)) << "only the top thick";
    const auto bars = GridGeometry::cornerBars(f);
    EXPECT_EQ(bars[0], QRectF(17, 97, 3, 20)) << "top-left, upright";
    EXPECT_EQ(bars[1], QRectF(17, 97, 20, 3)) << "top-left, lying";
    EXPECT_EQ(bars[3], QRectF(303, 97, 20, 3)) << "top-right, lying ends 3 outside";
    EXPECT_EQ(bars[6], QRectF(320, 233, 3, 20)) << "bottom-right, upright";
    const auto rows = GridGeometry::horizontalLines(f, 0.5);
    EXPECT_DOUBLE_EQ(rows[0].center().y(), 150);
    EXPECT_DOUBLE_EQ(rows[1].center().y(), 200);
    EXPECT_DOUBLE_EQ(rows[0].height(), 0.5);
    const auto columns = GridGeometry::verticalLines(f, 1.0 / 3);
    EXPECT_DOUBLE_EQ(columns[0].center().x(), 120);
    EXPECT_DOUBLE_EQ(columns[1].center().x(), 220);
}

TEST(GridAspectRatio, RawValuesAreExactAndListsFollowThePictureRatio)
{
    EXPECT_EQ(gridAspectRatioFromRawValue(QStringLiteral("16:9")), GridAspectRatio::ar16to9);
    EXPECT_FALSE(gridAspectRatioFromRawValue(QStringLiteral("16 : 9")));
    EXPECT_FALSE(gridAspectRatioFromRawValue(QStringLiteral("original")));
    EXPECT_DOUBLE_EQ(gridAspectRatioValue(GridAspectRatio::ar9to16), 0.5625);
    EXPECT_EQ(gridAspectRatioRawValue(GridAspectRatio::ar5to7), QStringLiteral("5:7"));
    const QList<GridAspectRatio> portrait{GridAspectRatio::original, GridAspectRatio::square, GridAspectRatio::ar2to3,
                                          GridAspectRatio::ar3to5,   GridAspectRatio::ar3to4, GridAspectRatio::ar4to5,
                                          GridAspectRatio::ar5to7,   GridAspectRatio::ar9to16};
    EXPECT_EQ(gridAspectRatios(1), portrait) << "1 is not above 1";
    EXPECT_EQ(gridAspectRatios(1.5).at(2), GridAspectRatio::ar3to2);
    EXPECT_EQ(gridAspectRatios(1.5).last(), GridAspectRatio::ar16to9);
}

TEST(CropFrameMath, LargestGridOfARatioInTheInsetArea)
{
    const QRectF area(20, 20, 335, 560);
    EXPECT_EQ(CropFrameMath::maxGridRect(area, 1), QRectF(20, 132.5, 335, 335));
    EXPECT_EQ(CropFrameMath::maxGridRect(area, 0.5), QRectF(47.5, 20, 280, 560));
    EXPECT_EQ(CropFrameMath::maxGridRect(area, 0), area);
    EXPECT_EQ(CropFrameMath::maxGridRect(area, std::numeric_limits<double>::infinity()), area) << "a 1:0 ratio is no ratio";
    EXPECT_EQ(CropFrameMath::maxGridRect(area, 2), QRectF(20, 216.25, 335, 167.5));
}

TEST(CropFrameMath, DraggedEdgesFollowTheFingerWithinMinimumRoomAndRatio)
{
    const QRectF area(20, 20, 335, 560);
    const QRectF square(20, 132.5, 335, 335);
    struct Row { const char* what; QRectF start; double ratio; GridEdge edge; QPointF p; QRectF expected; };
    const Row table[] = {
        {"top down to the minimum", square, 0, GridEdge::top, {200, 450}, QRectF(20, 407.5, 335, 60)},
        {"top up past the inset", square, 0, GridEdge::top, {200, 0}, QRectF(20, 20, 335, 447.5)},
        {"square, right in", square, 1, GridEdge::right, {200, 300}, QRectF(20, 210, 180, 180)},
        {"square, right out", square, 1, GridEdge::right, {400, 300}, square},
        {"1:2 corner all the way", square, 0.5, GridEdge::bottomRight, {0, 0}, QRectF(20, 132.5, 60, 120)},
        {"2:1 corner all the way", square, 2, GridEdge::bottomRight, {0, 0}, QRectF(20, 132.5, 120, 60)},
        {"free corner keeps the opposite corner", square, 0, GridEdge::topLeft, {100, 200}, QRectF(100, 200, 255, 267.5)},
        {"unknown moves nothing", square, 0, GridEdge::unknown, {100, 200}, square},
    };
    for (const Row& row : table)
        EXPECT_EQ(CropFrameMath::movedGrid(row.start, area, row.ratio, row.edge, row.p), row.expected) << row.what;
    EXPECT_DOUBLE_EQ(CropFrameMath::boundedLength(30, 50), 50) << "short of the minimum: the minimum";
    EXPECT_DOUBLE_EQ(CropFrameMath::boundedLength(30, 40), 40) << "a room below the minimum wins";
}

TEST(CropFrameMath, RotationIsAboutThePivot)
{
    const QRectF r = CropFrameMath::rotated(QRectF(0, 0, 100, 50), M_PI / 2, QPointF(50, 25));
    EXPECT_NEAR(r.x(), 25, 1e-9);
    EXPECT_NEAR(r.y(), -25, 1e-9);
    EXPECT_NEAR(r.width(), 50, 1e-9);
    EXPECT_NEAR(r.height(), 100, 1e-9);
}

TEST(DegreesDialMath, NormalisationAndClampingAsTheDialKeepsThem)
{
    const double none = std::numeric_limits<double>::signaling_NaN();
    struct Row { double in; bool mirror; double min, max, out; };
    const Row table[] = {
        {-10, false, none, none, 350}, {370, false, none, none, 10}, {360, false, none, none, 360},
        {190, true, none, none, -170}, {-190, true, none, none, 170}, {60, true, -45, 45, 45},
        {-80, true, -45, 45, -45},     {50, true, 10, -10, 50},       {370, false, 20, 90, 10},
        {10, false, 20, 90, 20},       {5, true, 0, 45, 5}, // a bound of 0 is no bound
    };
    for (const Row& row : table)
        EXPECT_DOUBLE_EQ(DegreesDialMath::normalized(row.in, row.mirror, row.min, row.max), row.out) << row.in;
}

TEST(DegreesDialMath, AnglesAboutTheCentreAndDragStepsAcrossTheTop)
{
    const QPointF c(100, 100);
    EXPECT_DOUBLE_EQ(DegreesDialMath::angleOf({100, 50}, c), 0);
    EXPECT_DOUBLE_EQ(DegreesDialMath::angleOf({150, 100}, c), 90);
    EXPECT_DOUBLE_EQ(DegreesDialMath::angleOf({100, 150}, c), 180);
    EXPECT_DOUBLE_EQ(DegreesDialMath::angleOf({50, 100}, c), 270);
    EXPECT_NEAR(DegreesDialMath::angleOf({50, 50}, c), 315, 1e-9);
    // Crossing straight up by a small angle is a small change, in the finger's sense.
    const QPointF left(95, 50), right(105, 50);
    const double clockwise = DegreesDialMath::dragChange(left, right, c, true);
    EXPECT_LT(clockwise, 0);
    EXPECT_GT(clockwise, -20);
    const double other = DegreesDialMath::dragChange(left, right, c, false);
    EXPECT_GT(other, 0);
    EXPECT_LT(other, 20);
    EXPECT_NEAR(clockwise, -other, 1e-9);
    EXPECT_TRUE(DegreesDialMath::isInDeadZone({109, 91}, c));
    EXPECT_FALSE(DegreesDialMath::isInDeadZone({110, 100}, c));
}

TEST(DegreesDialMath, MirroredLabelsReadNegativeFrom180)
{
    QStringList ring;
    for (int u = 0; u < 360; u += 10) ring << DegreesDialMath::label(u, true);
    EXPECT_EQ(ring.at(17), QStringLiteral("170"));
    EXPECT_EQ(ring.at(18), QStringLiteral("-180"));
    EXPECT_EQ(ring.last(), QStringLiteral("-10"));
    EXPECT_EQ(DegreesDialMath::label(200, false), QStringLiteral("200"));
}
