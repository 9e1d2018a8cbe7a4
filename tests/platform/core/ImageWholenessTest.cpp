// A picture whose bytes stop short is no picture, whatever the format's reader makes of it.
#include "platform/core/Image.h"
#include "platform/core/ImageIntegrity.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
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

// Data sub-blocks as a GIF holds them: each led by its length, then the empty one.
QByteArray subBlocks(const QByteArray& data)
{
    QByteArray out;
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    return out.append('\0');
}

// An animated GIF laid out as writers do: a global colour table, the looping extension, and for
// each frame a graphic control extension and a local colour table before its picture. The
// picture is written as 9-bit literal LZW codes (a clear code every 250), and both the colours
// and the pixels run through 0x3B, the trailer's byte, so that many cuts end in it.
QByteArray animatedGif(int width, int height, int frames)
{
    QByteArray table;
    for (int i = 0; i < 256; ++i) table.append(char(i)).append(char(255 - i)).append('\x3B');
    const auto word = [](int value) { return QByteArray(1, char(value & 0xff)) + char(value >> 8); };

    QByteArray gif = "GIF89a" + word(width) + word(height) + QByteArray("\xF7\x00\x00", 3) + table;
    gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int frame = 0; frame < frames; ++frame) {
        gif += QByteArray("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8);
        gif += "\x2C" + word(0) + word(0) + word(width) + word(height) + "\x87" + table + "\x08";
        QByteArray codes;
        quint32 pending = 0;
        int bits = 0;
        const auto put = [&](int code) {
            pending |= quint32(code) << bits;
            for (bits += 9; bits >= 8; bits -= 8, pending >>= 8) codes.append(char(pending & 0xff));
        };
        put(256);
        for (int i = 0; i < width * height; ++i) {
            if (i > 0 && i % 250 == 0) put(256);
            put((i * 7 + frame * 13 + 0x3B) % 256);
        }
        put(257);
        if (bits > 0) codes.append(char(pending & 0xff));
        gif += subBlocks(codes);
    }
    return gif + '\x3B';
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

TEST(ImageWholeness, AGifIsWholeOnlyWhenItsBlocksReachTheTrailer)
{
    const QByteArray gif = animatedGif(40, 30, 3);
    QBuffer buffer;
    buffer.setData(gif);
    ASSERT_EQ(QImageReader(&buffer, "GIF").imageCount(), 3) << "the fixture is a GIF of three frames";
    EXPECT_TRUE(ImageIntegrity::isWholeGif(gif));
    EXPECT_FALSE(Image::fromData(gif).isNull());
    EXPECT_TRUE(ImageIntegrity::isWholeGif(gif + QByteArray(64, '\0'))) << "padding after the trailer";

    // Every cut, also those that end in a 0x3B of a colour table or of the picture data, or in
    // one followed by the zeros of an empty sub-block.
    for (qsizetype cut = 0; cut < gif.size(); ++cut) {
        const QByteArray part = gif.left(cut);
        ASSERT_FALSE(ImageIntegrity::isWholeGif(part)) << "cut at " << cut;
        ASSERT_FALSE(ImageIntegrity::isWholeGif(part + QByteArray(4, '\0'))) << "cut at " << cut << ", padded";
        ASSERT_TRUE(Image::fromData(part).isNull()) << "cut at " << cut;
    }

    const QByteArray damaged[] = {
        QByteArray("GIF87b") + gif.mid(6),         // no such version
        gif.left(1000) + '\x3B',                  // a trailer where a colour table goes on
        gif.chopped(1) + '\x00' + '\x3B',          // a byte that starts no block
    };
    for (const QByteArray& bytes : damaged) EXPECT_FALSE(ImageIntegrity::isWholeGif(bytes));
}

TEST(ImageWholeness, ABmpHeaderNamingMoreRowsThanAnyFileHoldsIsNotWhole)
{
    // A 54-byte header, then a little data; the sizes are the header's claims.
    const auto bmp = [](qint32 width, qint32 height, quint16 bitsPerPixel) {
        QByteArray bytes(54 + 64, '\0');
        const auto put = [&](int at, quint32 value, int size) {
            for (int i = 0; i < size; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xff);
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, quint32(width), 4);
        put(22, quint32(height), 4);
        put(26, 1, 2);
        put(28, bitsPerPixel, 2);
        return bytes;
    };
    const struct {
        qint32 width, height;
        quint16 bitsPerPixel;
        bool whole;
    } cases[] = {
        {4, 4, 32, true},     // exactly the 64 bytes of data
        {4, 5, 32, false},
        {4, -4, 32, true},    // top-down rows
        {0x7FFFFFFF, 0x7FFFFFFF, 32, false},
        {0x7FFFFFFF, qint32(0x80000000), 0xFFFF, false},
        {qint32(0x80000000), 0x7FFFFFFF, 0xFFFF, false},
        {1, 0x7FFFFFFF, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageIntegrity::isWholeBmp(bmp(c.width, c.height, c.bitsPerPixel)), c.whole)
            << c.width << " x " << c.height << " at " << c.bitsPerPixel;
}
