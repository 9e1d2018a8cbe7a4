// A thumbnail is the picture, small, whatever kind of file holds it: the picker's grid
// (PhotoLibrary::readThumbnail), a batch's strip (Image::fromFile covering a box, into picture
// memory) and the image loader's scaled decode each give the whole picture scaled down.
#include "platform/core/Image.h"
#include "platform/core/PictureMemory.h"
#include "platform/media/ImageDecoder.h"
#include "platform/photos/PhotoLibrary.h"

#include "tests/platform/photos/PictureFiles.h"
#include "tests/platform/photos/PngBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <functional>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Both sides are even, so the four blocks are equal, 150 x 100 each. With integer division, pixel
// (200, 50) gives 400 / 300 = 1 plus 2 * (100 / 200) = 0, which is quarter 1, the top right.
constexpr QSize kStored(300, 200);

// Which quarter of the picture a pixel lies in, 0 to 3: the pictures are four flat blocks.
int quarter(int x, int y) { return (x * 2 / kStored.width()) + 2 * (y * 2 / kStored.height()); }

// Builds a palette PNG whose pixels are indexes taken from quarter. When transparent, the second
// colour is fully clear and the third half clear, which makes PngBytes add a transparency chunk.
QByteArray paletted(int depth, bool transparent, bool interlaced = false)
{
    QList<QRgb> colours{qRgba(230, 20, 20, 255), qRgba(20, 40, 220, transparent ? 0 : 255),
                        qRgba(30, 200, 40, transparent ? 128 : 255), qRgba(250, 220, 30, 255)};
    // An index must fit in the given depth. One bit leaves two colours, so quarter modulo 2 gives
    // a red left half and a blue right half; from two bits on, all four blocks differ.
    colours = colours.mid(0, std::min<int>(4, 1 << depth));
    const auto size = colours.size();
    return PngBytes::make(kStored, PngBytes::palette, depth, interlaced,
                          [size](int x, int y) { return QList<int>{int(quarter(x, y) % size)}; }, colours);
}

QByteArray greys(int depth, bool alpha)
{
    // The largest sample the depth can hold: 1 for one bit, 255 for eight, 65535 for sixteen.
    const int top = (1 << depth) - 1;
    return PngBytes::make(kStored, alpha ? PngBytes::greyAlpha : PngBytes::grey, depth, false, [=](int x, int y) {
        const int q = quarter(x, y);
        // At eight bits the levels are 51, 102, 153 and 204. At one bit the same division would
        // give 0 for every block, hence the alternating 0 and 1.
        const int level = depth == 1 ? q % 2 : top * (q + 1) / 5;
        // At eight bits the alphas are 255, 0, 127 + 31 = 158 and 63 + 31 = 94. The first block
        // skips the extra eighth because it is already at the top, and adding more would overflow
        // the sample.
        return alpha ? QList<int>{level, q == 1 ? 0 : top * (4 - q) / 4 + (q == 0 ? 0 : top / 8)} : QList<int>{level};
    });
}

QByteArray colour16(bool alpha)
{
    return PngBytes::make(kStored, alpha ? PngBytes::rgba : PngBytes::rgb, 16, false, [=](int x, int y) {
        const int q = quarter(x, y);
        // The two lower blocks share one colour and differ only in alpha, so without alpha the
        // bottom half is a single flat area.
        QList<int> rgb{q == 0 ? 60000 : 3000, q == 1 ? 50000 : 9000, q >= 2 ? 65535 : 100};
        if (alpha) rgb << (q == 3 ? 20000 : 65535);
        return rgb;
    });
}

// The four blocks as a Qt picture, for the kinds Qt's writers make.
QImage blocks(QImage::Format format = QImage::Format_ARGB32)
{
    // The blocks are drawn with their alpha first and converted afterwards. A format without alpha
    // drops the 90 and the 0, so the picture is then opaque throughout.
    QImage image(kStored, QImage::Format_ARGB32);
    const QColor colours[] = {QColor(230, 20, 20), QColor(20, 40, 220, 90), QColor(30, 200, 40), QColor(250, 220, 30, 0)};
    for (int y = 0; y < kStored.height(); ++y)
        for (int x = 0; x < kStored.width(); ++x) image.setPixelColor(x, y, colours[quarter(x, y)]);
    return image.convertToFormat(format);
}

QByteArray encodedByQt(const QImage& image, const char* format, const std::function<void(QImageWriter&)>& set = {})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Options such as quality or progressive scans must be set before write, which does the
    // encoding.
    if (set) set(writer);
    // A failed encode gives an empty array, which the test reports as a fixture that could not be
    // made.
    return writer.write(image) ? bytes : QByteArray();
}

// What ImageMagick makes of the four blocks, for the kinds neither Qt nor PngBytes writes.
QByteArray converted(const QString& folder, const QStringList& arguments, const QString& output)
{
    // The tool is looked up on the search path. If it is missing, fails or runs for over a minute,
    // the result is empty, and the test then fails instead of being skipped.
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty()) return {};
    const QString source = folder + QStringLiteral("/source.png");
    // The source is written opaque, so these kinds carry no transparency. It lands in the test's
    // own temporary folder, next to the output.
    if (!blocks(QImage::Format_RGB32).save(source)) return {};
    QProcess process;
    process.start(convert, QStringList{source} + arguments + QStringList{output});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) return {};
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One parameter of the suite. The bytes are a function, so a fixture is made only when its test
// runs and has a temporary folder to give it; the name becomes part of the test's name and the
// suffix that of the file.
struct PictureKind {
    const char* name;
    const char* suffix;
    std::function<QByteArray(const QString& folder)> bytes;
};

// GoogleTest finds this by argument lookup and prints the kind's name; without it, a failure would
// show the struct as raw bytes.
void PrintTo(const PictureKind& kind, std::ostream* out) { *out << kind.name; }

const std::vector<PictureKind>& pictureKinds()
{
    static const std::vector<PictureKind> all{
        {"PngPaletteOneBitOneColour", "png",
         [](const QString&) {
             // The palette has one entry although one bit could index two. Each pixel is index 0,
             // so the whole picture is red rather than four blocks.
             return PngBytes::make(kStored, PngBytes::palette, 1, false, [](int, int) { return QList<int>{0}; }, {qRgb(255, 0, 0)});
         }},
        {"PngPalette1", "png", [](const QString&) { return paletted(1, false); }},
        {"PngPalette1Transparent", "png", [](const QString&) { return paletted(1, true); }},
        {"PngPalette2", "png", [](const QString&) { return paletted(2, false); }},
        {"PngPalette2Transparent", "png", [](const QString&) { return paletted(2, true); }},
        {"PngPalette4", "png", [](const QString&) { return paletted(4, false); }},
        {"PngPalette4Transparent", "png", [](const QString&) { return paletted(4, true); }},
        {"PngPalette8", "png", [](const QString&) { return paletted(8, false); }},
        {"PngPalette8Transparent", "png", [](const QString&) { return paletted(8, true); }},
        {"PngGrey1", "png", [](const QString&) { return greys(1, false); }},
        {"PngGrey8", "png", [](const QString&) { return greys(8, false); }},
        {"PngGrey16", "png", [](const QString&) { return greys(16, false); }},
        {"PngGreyAlpha8", "png", [](const QString&) { return greys(8, true); }},
        {"PngGreyAlpha16", "png", [](const QString&) { return greys(16, true); }},
        {"PngColour16", "png", [](const QString&) { return colour16(false); }},
        {"PngColourAlpha16", "png", [](const QString&) { return colour16(true); }},
        {"PngInterlacedPalette1", "png", [](const QString&) { return paletted(1, false, true); }},
        {"PngInterlacedPalette4Transparent", "png", [](const QString&) { return paletted(4, true, true); }},
        {"PngRgba8", "png", [](const QString&) { return encodedByQt(blocks(), "png"); }},
        {"JpegColour", "jpg", [](const QString&) { return encodedByQt(blocks(QImage::Format_RGB32), "jpeg"); }},
        {"JpegGrey", "jpg", [](const QString&) { return encodedByQt(blocks(QImage::Format_Grayscale8), "jpeg"); }},
        {"JpegProgressive", "jpg",
         [](const QString&) {
             return encodedByQt(blocks(QImage::Format_RGB32), "jpeg", [](QImageWriter& w) { w.setProgressiveScanWrite(true); });
         }},
        {"JpegCmyk", "jpg",
         [](const QString& folder) { return converted(folder, {"-colorspace", "CMYK", "-quality", "95"}, folder + "/cmyk.jpg"); }},
        {"JpegExifRightTurn", "jpg", [](const QString&) { return PictureFiles::jpeg(blocks(QImage::Format_RGB32), 6); }},
        {"JpegExifMirroredLeftTurn", "jpg", [](const QString&) { return PictureFiles::jpeg(blocks(QImage::Format_RGB32), 5); }},
        {"WebpAlpha", "webp", [](const QString&) { return encodedByQt(blocks(), "webp", [](QImageWriter& w) { w.setQuality(100); }); }},
        {"Gif", "gif", [](const QString& folder) { return converted(folder, {}, folder + "/blocks.gif"); }},
        {"Bmp", "bmp", [](const QString&) { return encodedByQt(blocks(QImage::Format_RGB32), "bmp"); }},
    };
    return all;
}

// The mean difference over every channel of the two pictures (premultiplied, so that the colour
// under a fully transparent pixel does not count), 0 to 255.
double meanDifference(const QImage& a, const QImage& b)
{
    // Pixels of this format are read back as stored, still multiplied by alpha, so a clear red and
    // a clear blue both compare as zero.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double total = 0;
    // Walks the first picture's size only, so both must have the same dimensions, and an empty
    // picture would divide zero by zero. The caller rules out both beforehand.
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                     + std::abs(qAlpha(p) - qAlpha(q));
        }
    return total / (4.0 * x.width() * x.height());
}

class ThumbnailKinds : public ::testing::TestWithParam<PictureKind> {};

// Writes the kind to a file, reads it whole as the reference, then makes a thumbnail by each of
// the three paths for every box and compares it with the reference scaled to the same size.
TEST_P(ThumbnailKinds, AreTheWholePictureScaledDownOnEveryPath)
{
    const PictureKind& kind = GetParam();
    TempDir temp;
    const QByteArray bytes = kind.bytes(temp.path());
    ASSERT_FALSE(bytes.isEmpty()) << "the fixture could not be made (ImageMagick's convert, Qt's WebP writer)";
    const QString path = PictureFiles::write(temp.path(QStringLiteral("Pictures/picture.") + kind.suffix), bytes);
    QImageReader whole(path);
    // Applies the EXIF orientation. Without it the two turned JPEGs would give a reference of 300
    // x 200, while the upright picture is 200 x 300.
    whole.setAutoTransform(true);
    const QImage full = whole.read();
    ASSERT_FALSE(full.isNull()) << qPrintable(whole.errorString());

    // Sizes at which Qt's own scaled PNG read gives dots and sizes at which it does not.
    for (const QSize box : {QSize(146, 97), QSize(75, 50), QSize(150, 100), QSize(200, 133), QSize(97, 146)}) {
        // The size that covers the box and keeps the proportions, so one side may stick out. A 300
        // x 200 picture in a 97 x 146 box becomes 219 x 146.
        const QSize upright = full.size().scaled(box, Qt::KeepAspectRatioByExpanding);
        // Declared ahead of the pictures made with it, so it is destroyed after them.
        PictureMemory memory;
        ImageLoadOptions options;
        // The loader takes a single longest side instead of a box, so it is given that of the
        // covering size, 219 in the example above.
        options.maxPixelSize = std::max(upright.width(), upright.height());
        const auto loaded = ImageDecoder::decode(bytes, options);
        // A failed decode becomes a null picture here, so it is caught in the loop below under the
        // name of its path.
        const std::pair<const char*, QImage> paths[] = {
            {"the picker's grid", PhotoLibrary::readThumbnail(path, box)},
            {"a batch's strip", Image::fromFile(path, box, Qt::KeepAspectRatioByExpanding, memory).bitmap()},
            {"the image loader", loaded ? loaded.value().image.bitmap() : QImage()},
        };
        for (const auto& [where, thumbnail] : paths) {
            SCOPED_TRACE(testing::Message() << where << ", box " << box.width() << " x " << box.height());
            // Ends the whole test for this kind at the first missing picture, before its size or
            // pixels are used.
            ASSERT_FALSE(thumbnail.isNull());
            // One pixel either way is allowed, as the paths may round a fractional side
            // differently.
            EXPECT_LE(std::abs(thumbnail.width() - upright.width()), 1) << thumbnail.width() << " x " << thumbnail.height();
            EXPECT_LE(std::abs(thumbnail.height() - upright.height()), 1) << thumbnail.width() << " x " << thumbnail.height();
            // Scaled as colours: QImage::scaled itself gives a one-bit picture as black and white dots.
            const QImage expected = full.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                        .scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // A single block wrong by 255 in one channel already gives 255 / 4 channels / 4
            // blocks, about 15.9, well over the limit. Small differences along block edges or from
            // lossy coding stay within it.
            EXPECT_LT(meanDifference(thumbnail, expected), 6.0)
                << "the thumbnail (format " << int(thumbnail.format()) << ") is not the picture scaled down: its top left block is "
                << qPrintable(thumbnail.pixelColor(thumbnail.width() / 4, thumbnail.height() / 4).name(QColor::HexArgb))
                << " where the picture's is "
                << qPrintable(expected.pixelColor(expected.width() / 4, expected.height() / 4).name(QColor::HexArgb));
        }
    }
}

// Test names may hold only letters, digits and underscores and must be unique within the suite, so
// each kind's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(EveryKind, ThumbnailKinds, ::testing::ValuesIn(pictureKinds()), [](const auto& info) { return std::string(info.param.name); });

} // namespace
