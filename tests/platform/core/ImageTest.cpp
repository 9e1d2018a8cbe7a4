#include "platform/core/Image.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(d1 == d2);
    EXPECT_EQ(d1.bitmap().pixelColor(0, 0), QColor(Qt::red));
}

TEST(Image, SizeFollowsScaleAndOrientation)
{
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
