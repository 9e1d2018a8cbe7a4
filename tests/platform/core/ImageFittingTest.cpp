/*
 * Runs ImageFitting on bitmaps made in memory and compares the pixel sizes, flags and colours of
 * the results. Expected sizes follow from the picture as seen, after its scale and orientation,
 * and not from the stored pixels. Bad input to the resizing calls is expected to give a null
 * picture.
 */
#include "platform/core/ImageFitting.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

using namespace ornivel;

namespace {

Image bitmap(int width, int height, double scale = 1.0, Image::Orientation orientation = Image::Orientation::Up)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return Image(image, scale, orientation);
}

} // namespace

TEST(ImageFittingTest, ScaledToFitKeepsTheRatioAndEnlargesSmallPictures)
{
    struct Case {
        Image source;
        QSizeF bounds;
        QSize expected;
    };
    // The smaller of the two ratios applies: 4000 x 3000 into 2048 x 2048 takes 0.512, so 3000
    // becomes 1536. In the last row 1999 x 2048 / 3000 is 1364.65, which rounds to 1365.
    const Case cases[] = {
        {bitmap(4000, 3000), {2048, 2048}, {2048, 1536}},
        {bitmap(4096, 1000), {2048, 2048}, {2048, 500}},
        {bitmap(1000, 500), {768, 768}, {768, 384}},
        {bitmap(1000, 500), {2048, 2048}, {2048, 1024}},   // enlarged
        {bitmap(500, 400), {1000, 800}, {1000, 800}},      // a mask fitted to its picture
        {bitmap(200, 100, 2.0), {50, 50}, {50, 25}},       // sized in points, drawn at scale 1
        {bitmap(100, 50, 1.0, Image::Orientation::Right), {50, 50}, {25, 50}}, // drawn upright
        {bitmap(3000, 1999), {2048, 2048}, {2048, 1365}},
    };
    for (const Case& c : cases) {
        const Image fitted = ImageFitting::scaledToFit(c.source, c.bounds.width(), c.bounds.height());
        EXPECT_EQ(fitted.pixelSize(), c.expected) << c.source.size().width() << "x" << c.source.size().height();
        EXPECT_EQ(fitted.scale(), 1.0);
        EXPECT_EQ(fitted.orientation(), Image::Orientation::Up);
        EXPECT_TRUE(fitted.bitmap().hasAlphaChannel()) << "masks keep their transparency";
    }
}

TEST(ImageFittingTest, ResizedStretchesAndBadInputGivesNoPicture)
{
    // Here the ratio is not kept: a square becomes 100 x 50.
    EXPECT_EQ(ImageFitting::resized(bitmap(30, 30), 100, 50).pixelSize(), QSize(100, 50));
    EXPECT_TRUE(ImageFitting::scaledToFit(Image(), 10, 10).isNull());
    EXPECT_TRUE(ImageFitting::scaledToFit(bitmap(10, 10), 0, 10).isNull());
    // NaN compares false with every number, so a plain check for sizes of zero or less would let
    // it through.
    EXPECT_TRUE(ImageFitting::resized(bitmap(10, 10), std::nan(""), 10).isNull());
}

TEST(ImageFittingTest, OnlyASideBeyondTheLimitCountsAsLarger)
{
    // A side equal to the limit does not count, and a null picture has no side to exceed it.
    EXPECT_FALSE(ImageFitting::isLarger(bitmap(2048, 1000), 2048));
    EXPECT_TRUE(ImageFitting::isLarger(bitmap(1000, 2049), 2048));
    EXPECT_FALSE(ImageFitting::isLarger(Image(), 2048));
}

TEST(ImageFittingTest, APictureWithAColourTableStaysItsColoursWhenResized)
{
    // Qt scales a one-bit picture back into one bit, which draws a single red as black and white dots.
    QImage red(300, 200, QImage::Format_Mono);
    red.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 0)});
    // Fills with index 0, the red entry of the table; index 1 is black.
    red.fill(0);
    // One uneven reduction, then exact ones to a quarter and a half of each side.
    for (const QSize size : {QSize(146, 97), QSize(75, 50), QSize(150, 100)}) {
        const QImage resized = ImageFitting::resized(Image(red, 1.0), size.width(), size.height()).bitmap();
        ASSERT_EQ(resized.size(), size);
        int notRed = 0;
        for (int y = 0; y < resized.height(); ++y)
            for (int x = 0; x < resized.width(); ++x)
                if (resized.pixel(x, y) != qRgb(255, 0, 0)) ++notRed;
        EXPECT_EQ(notRed, 0) << "pixels of another colour at " << size.width() << "x" << size.height();
    }
}
