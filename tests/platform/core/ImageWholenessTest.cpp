// A picture whose bytes stop short is no picture, whatever the format's reader makes of it.
#include "platform/core/Image.h"
#include "platform/core/ImageIntegrity.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

using namespace ornivel;
using ornivel::test::BadReplyServer;

namespace {

QImage stripes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < h; y += 6) painter.fillRect(0, y, w, 3, QColor((y * 7) % 256, 255 - (y * 3) % 256, 60));
    return image;
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// The JPEG with an APP1 segment holding a whole small JPEG, as a camera's thumbnail is held; its
// end marker comes long before the main picture's.
QByteArray withThumbnail(const QByteArray& jpeg)
{
    const QByteArray thumbnail = encoded(stripes(8, 8), "JPEG");
    QByteArray segment("\xFF\xE1", 2);
    const int length = int(thumbnail.size()) + 2 + 6;
    segment.append(char(length >> 8)).append(char(length & 0xff)).append("Exif\0\0", 6).append(thumbnail);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray gif()
{
    // A 2 x 2 GIF: header, screen descriptor with a two-colour table, one image, the trailer.
    return QByteArray::fromHex("47494638396102000200800000ff0000ffffff2c00000000020002000002028c0a003b");
}

} // namespace

TEST(ImageWholeness, ACutPictureDecodesToNothingInEveryFormatThatWouldFillItIn)
{
    const QImage picture = stripes(120, 90);
    const QByteArray jpeg = encoded(picture, "JPEG");
    const QByteArray progressive = encoded(picture, "JPEG", true);
    const QByteArray thumbnailed = withThumbnail(jpeg);
    const QByteArray bmp = encoded(picture, "BMP");
    const QByteArray png = encoded(picture, "PNG");
    const struct {
        const char* name;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"whole JPEG", jpeg, true},
        {"JPEG with bytes after its end", jpeg + QByteArray(40, '\x11'), true},
        {"JPEG cut in its scan", jpeg.left(jpeg.size() / 2), false},
        {"JPEG cut just before its end marker", jpeg.left(jpeg.size() - 2), false},
        {"JPEG cut after its headers", jpeg.left(700), false},
        {"progressive JPEG", progressive, true},
        {"progressive JPEG cut between scans", progressive.left(progressive.size() * 2 / 3), false},
        {"JPEG with a thumbnail", thumbnailed, true},
        {"JPEG with a thumbnail, cut in the main scan", thumbnailed.left(thumbnailed.size() - 300), false},
        {"the fixture's cut reply", BadReplyServer::truncatedJpeg(), false},
        {"whole BMP", bmp, true},
        {"BMP cut in its rows", bmp.left(bmp.size() - 500), false},
        {"whole GIF", gif(), true},
        {"GIF without its trailer", gif().chopped(1), false},
        {"whole PNG", png, true},
        {"PNG cut", png.left(png.size() - 20), false},
    };
    for (const auto& c : cases) {
        const Image decoded = Image::fromData(c.bytes);
        EXPECT_EQ(!decoded.isNull(), c.whole) << c.name;
    }
}

TEST(ImageWholeness, AFileOnDiskIsCheckedLikeBytes)
{
    test::TempDir dir;
    const QByteArray jpeg = encoded(stripes(60, 40), "JPEG");
    for (const auto& [name, bytes, whole] :
         {std::tuple{"whole.jpg", jpeg, true}, {"cut.jpg", jpeg.left(jpeg.size() * 3 / 4), false}}) {
        QFile file(dir.path(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(!Image::fromFile(file.fileName()).isNull(), whole) << name;
    }
    EXPECT_TRUE(Image::fromFile(dir.path(QStringLiteral("missing.jpg"))).isNull());
}

TEST(ImageWholeness, TheFixturesCutReplyStopsInsideItsScan)
{
    // Qt itself would decode it, grey below the cut: it is the case the check is there for.
    QImage filledIn;
    EXPECT_TRUE(filledIn.loadFromData(BadReplyServer::truncatedJpeg(), "JPEG"));
    EXPECT_FALSE(ImageIntegrity::isWholeJpeg(BadReplyServer::truncatedJpeg()));
    EXPECT_TRUE(ImageIntegrity::isWholeJpeg(BadReplyServer::wholeJpeg()));
}
