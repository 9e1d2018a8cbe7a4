// Phone photographs up to 100 megapixels open; larger pictures are refused by name, before any
// decoding.
#include "platform/core/Diagnostics.h"
#include "platform/core/Image.h"
#include "platform/core/ImageLimits.h"
#include "platform/media/ImageDecoder.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace ornivel;

namespace {

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// A small JPEG whose frame header claims another size: enough for the header to be read.
QByteArray claimingSize(int width, int height)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QByteArray bytes = jpeg(small);
    // The marker that opens a baseline JPEG's frame header, where the picture's size stands.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    // An empty result tells the caller that no such header was found; the test asserts against it.
    if (frame < 0) return {};
    // Marker, length (2), precision (1), then height and width, big-endian.
    bytes[frame + 5] = char(height >> 8);
    // For a height of 9000, 0x2328, the two bytes are 0x23 and 0x28.
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

} // namespace

TEST(ImageLimits, APhotoOf48MegapixelsOpensAndOneAbove100IsRefusedClearly)
{
    // Comes before any picture is opened, so the limits are in place for both ways of opening.
    ImageLimits::install();

    QImage photo(8000, 6000, QImage::Format_RGB32);
    photo.fill(QColor(90, 140, 200));
    const QByteArray large = jpeg(photo);
    // Frees 8000 x 6000 x 4 bytes, 192 MB, before the picture is decoded again.
    photo = QImage();
    {
        // The block releases this copy before the next decode makes its own.
        const Image opened = Image::fromData(large);
        ASSERT_FALSE(opened.isNull());
        EXPECT_EQ(opened.pixelSize(), QSize(8000, 6000));
    }
    {
        const auto decoded = ImageDecoder::decode(large, ImageLoadOptions{});
        ASSERT_TRUE(decoded.isSuccess()) << decoded.error().toStdString();
        EXPECT_EQ(decoded.value().image.pixelSize(), QSize(8000, 6000));
    }

    // 12000 x 9000 is 108 megapixels, just past the limit, yet the file itself stays tiny.
    const QByteArray huge = claimingSize(12000, 9000);
    ASSERT_FALSE(huge.isEmpty());
    const auto refused = ImageDecoder::decode(huge, ImageLoadOptions{});
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error(), QStringLiteral("the picture is 12000 x 9000 pixels, more than the 100 megapixels that can be opened"));

    QStringList diagnostics;
    const Diagnostics::Sink previous = Diagnostics::setSink([&](const QString& line) { diagnostics << line; });
    EXPECT_TRUE(Image::fromData(huge).isNull());
    // Restored before the assertions: they can leave the test early, and the sink refers to a
    // local list.
    Diagnostics::setSink(previous);
    ASSERT_EQ(diagnostics.size(), 1);
    EXPECT_TRUE(diagnostics.first().contains(QLatin1String("12000 x 9000"))) << diagnostics.first().toStdString();
}
