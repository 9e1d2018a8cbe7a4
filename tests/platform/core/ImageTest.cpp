/*
 * Checks the Image handle: its identity, its size in pixels and points, and its way through PNG
 * and JPEG bytes and back. Test pictures are drawn in memory, encoded through the handle and
 * decoded with fromData, and single pixels are then compared. PNG keeps colours exactly, while
 * JPEG colours are compared within a tolerance.
 */
#include "platform/core/Image.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdlib>

using ornivel::Image;

namespace {
QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}
} // namespace

TEST(Image, CopiesShareIdentityButTwoDecodesDoNot)
{
    Image a(solid(4, 2, Qt::red));
    Image copy = a;
    EXPECT_TRUE(copy == a);

    const QByteArray png = a.pngData();
    ASSERT_FALSE(png.isEmpty());
    Image d1 = Image::fromData(png);
    Image d2 = Image::fromData(png);
    ASSERT_FALSE(d1.isNull());
    // Equality goes by shared identity and not by pixels, so the same bytes decoded twice give
    // unequal handles.
    EXPECT_FALSE(d1 == d2);
    EXPECT_EQ(d1.bitmap().pixelColor(0, 0), QColor(Qt::red));
}

TEST(Image, SizeFollowsScaleAndOrientation)
{
    // The quarter turn swaps 200 x 100 to 100 x 200 pixels, and dividing by scale 2 gives 50 x 100
    // points.
    Image wide(solid(200, 100, Qt::blue), 2.0, Image::Orientation::Right);
    EXPECT_EQ(wide.pixelSize(), QSize(100, 200));
    EXPECT_EQ(wide.size(), QSizeF(50, 100));
    EXPECT_EQ(wide.oriented().size(), QSize(100, 200));
    Image upright = wide.normalized();
    EXPECT_EQ(upright.orientation(), Image::Orientation::Up);
    EXPECT_EQ(upright.pixelSize(), QSize(100, 200));
}

TEST(Image, BadBytesGiveANullHandle)
{
    EXPECT_TRUE(Image::fromData("not an image").isNull());
    EXPECT_TRUE(Image::fromData({}).isNull());
    EXPECT_TRUE(Image().pngData().isEmpty());
}

namespace {
// Transparent, with a red circle at 60 % in its middle.
QImage redCircleOnNothing(QImage::Format format)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // An alpha of 153 is 0.6 x 255. The radius of 20 leaves the corners clear, as (0, 0) has a
    // squared distance of 2048 against 400.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 20 * 20) img.setPixel(x, y, qRgba(255, 0, 0, 153));
    return img.convertToFormat(format);
}

// JPEG is lossy, so each channel may be off by 6; alpha is not compared.
bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}
} // namespace

TEST(Image, JpegLaysATransparentPictureOntoWhiteAndLeavesAnOpaqueOneAsItIs)
{
    // 60 % red over white is (255, 102, 102); what was clear is white, not black.
    for (const auto format : {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
        SCOPED_TRACE(int(format));
        // The premultiplied format holds its red already weakened by alpha, so weakening it again
        // would miss the expected colour.
        const Image decoded = Image::fromData(Image(redCircleOnNothing(format)).jpegData(1.0));
        ASSERT_FALSE(decoded.isNull());
        const QImage& back = decoded.bitmap();
        EXPECT_TRUE(near(back.pixelColor(0, 0), Qt::white)) << back.pixelColor(0, 0).name().toStdString();
        EXPECT_TRUE(near(back.pixelColor(63, 63), Qt::white)) << back.pixelColor(63, 63).name().toStdString();
        EXPECT_TRUE(near(back.pixelColor(32, 32), QColor(255, 102, 102))) << back.pixelColor(32, 32).name().toStdString();
    }
    // An opaque picture comes out byte for byte as Qt writes it.
    QImage opaque(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) opaque.setPixel(x, y, qRgb(x * 6, y * 8, 90));
    for (const double quality : {1.0, 0.9}) {
        QByteArray plain;
        QBuffer buffer(&plain);
        buffer.open(QIODevice::WriteOnly);
        // The reference uses the same encoder and quality number, 0.9 giving 90, which is what
        // makes a byte comparison possible.
        ASSERT_TRUE(opaque.save(&buffer, "JPEG", int(quality * 100)));
        EXPECT_EQ(Image(opaque).jpegData(quality), plain) << quality;
    }
}
