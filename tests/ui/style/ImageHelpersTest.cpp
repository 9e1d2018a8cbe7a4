/*
 * Checks the image helpers by reading back single pixels: whether a mask holds any paint, resizing
 * for a screen scale, laying one picture over another, turning a picture into a black and white
 * mask, and rotating it. The bitmaps are small and drawn in the tests, so each expected pixel can
 * be worked out by hand. Probes sit on the last pixel or on both sides of an edge, where a loop or
 * a rectangle that is off by one would show. Null images are passed as well, and give an empty
 * answer instead of a picture.
 */
#include "ui/style/ImageHelpers.h"

#include <QPainter>

#include <functional>

#include <gtest/gtest.h>

namespace ornivel {
namespace {

// A new QImage has uninitialised memory, so it must be filled before single pixels are set or
// read.
QImage clearBitmap(int w, int h)
{
    QImage bitmap(w, h, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    return bitmap;
}

TEST(EmptyMask, OnlyTransparentOrOpaqueBlackPixelsCountAsUnpainted)
{
    QImage redDot = clearBitmap(8, 6);
    // The very last pixel of the 8 x 6 bitmap, which a scan ending one row or column early would
    // miss.
    redDot.setPixelColor(7, 5, Qt::red);
    QImage blackOnly = clearBitmap(8, 6);
    blackOnly.fill(Qt::black);
    QImage faint = clearBitmap(8, 6);
    // An alpha of 1 out of 255 is the least paint there can be, and it still counts.
    faint.setPixelColor(3, 0, QColor(255, 255, 255, 1));
    const struct {
        QImage bitmap;
        bool empty;
    } cases[] = {
        {clearBitmap(8, 6), true}, {redDot, false}, {blackOnly, true}, {faint, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ImageHelpers::isEmptyMask(Image(c.bitmap)), c.empty);
    EXPECT_TRUE(ImageHelpers::isEmptyMask(Image()));
    // A mask at scale 2 is read by its own pixels, to the last one.
    EXPECT_FALSE(ImageHelpers::isEmptyMask(Image(redDot, 2.0)));
}

TEST(ImageRedrawing, ScreenScaleOverlayAndBlackAndWhiteMask)
{
    const Image icon(clearBitmap(10, 10));
    // 24 points at scale 3 make 72 pixels, and the image keeps the scale, so its size in points
    // stays 24 although the source has only 10 pixels a side.
    const Image forScreen = ImageHelpers::resizedForScreen(icon, 24, 24, 3.0);
    EXPECT_EQ(forScreen.pixelSize(), QSize(72, 72));
    EXPECT_EQ(forScreen.size(), QSizeF(24, 24));

    QImage base(200, 100, QImage::Format_ARGB32);
    base.fill(Qt::white);
    QImage top(50, 50, QImage::Format_ARGB32);
    top.fill(Qt::blue);
    // The base decides the size of the result: the 50 x 50 top is stretched four times in width
    // and twice in height to cover 200 x 100.
    const auto combined = ImageHelpers::overlaid(Image(base), Image(top));
    ASSERT_TRUE(combined.has_value());
    EXPECT_EQ(combined->pixelSize(), QSize(200, 100));
    EXPECT_EQ(combined->bitmap().pixelColor(199, 99), QColor(Qt::blue)); // stretched over all of it
    EXPECT_FALSE(ImageHelpers::overlaid(Image(), Image(top)).has_value());

    QImage framed = clearBitmap(20, 20);
    // The painter is a temporary and ends with this statement, so the drawing is finished before
    // the bitmap is used. The rectangle covers pixels 5 to 14 both ways.
    QPainter(&framed).fillRect(QRect(5, 5, 10, 10), Qt::red);
    const auto mask = ImageHelpers::blackAndWhiteMask(Image(framed));
    ASSERT_TRUE(mask.has_value());
    EXPECT_EQ(mask->scale(), 1.0);
    // Unpainted pixels turn white and painted ones black. Column 4 is the last one outside the red
    // square; (5, 5) and (14, 14) are its first and last pixels.
    EXPECT_EQ(mask->bitmap().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(mask->bitmap().pixelColor(4, 10), QColor(Qt::white));
    EXPECT_EQ(mask->bitmap().pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(mask->bitmap().pixelColor(14, 14), QColor(Qt::black));
    EXPECT_FALSE(ImageHelpers::blackAndWhiteMask(Image()).has_value());
}

} // namespace
} // namespace ornivel

namespace ornivel {

TEST(ImageHelpersRotated, QuarterAndHalfTurnsMoveEveryPixelExactly)
{
    // 3 x 2, every pixel its own colour, so any shift, smear or mirror shows.
    QImage source(3, 2, QImage::Format_ARGB32_Premultiplied);
    // Red alone tells the column (20, 60, 100) and green the row (30, 130). qRgb gives full alpha,
    // so the premultiplied format stores the values unchanged.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.setPixel(x, y, qRgb(40 * x + 20, 100 * y + 30, 7 * x + 3 * y));
    const auto from = [&](int x, int y) { return source.pixel(x, y); };
    // Positive degrees turn clockwise: after 90 the top left pixel is the source's bottom left,
    // from(0, 1). After 270 or -90 it is the top right, from(2, 0). Quarter turns swap 3 x 2 into
    // 2 x 3, and 360 must change nothing.
    const struct {
        double degrees;
        Image::Orientation orientation;
        QSize size;
        // The source pixel that lands at (x, y) of the result.
        std::function<QRgb(int x, int y)> expected;
    } cases[] = {
        {180, Image::Orientation::Up, {3, 2}, [&](int x, int y) { return from(2 - x, 1 - y); }},
        // 90 draws the stored bitmap at its stored proportions: a picture oriented right.
        {90, Image::Orientation::Right, {2, 3}, [&](int x, int y) { return from(y, 1 - x); }},
        {270, Image::Orientation::Up, {2, 3}, [&](int x, int y) { return from(2 - y, x); }},
        {-90, Image::Orientation::Up, {2, 3}, [&](int x, int y) { return from(2 - y, x); }},
        {360, Image::Orientation::Up, {3, 2}, [&](int x, int y) { return from(x, y); }},
    };
    for (const auto& c : cases) {
        const auto turned = ImageHelpers::rotated(Image(source, 1.0, c.orientation), c.degrees);
        ASSERT_TRUE(turned) << c.degrees;
        // The size has to be right before the loops read pixels by these bounds.
        ASSERT_EQ(turned->bitmap().size(), c.size) << c.degrees;
        // The turn is made in the pixels themselves, so the result must not carry an orientation
        // that would turn it again.
        EXPECT_EQ(turned->orientation(), Image::Orientation::Up);
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x)
                EXPECT_EQ(turned->bitmap().pixel(x, y), c.expected(x, y)) << c.degrees << " at " << x << "," << y;
    }
}

} // namespace ornivel
