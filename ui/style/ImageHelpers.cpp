/*
 * Tests, resizes, layers, converts and turns pictures by reading a converted copy or drawing into
 * a fresh bitmap. The methods differ in the pixels they start from: isEmptyMask and rotated take
 * the stored bitmap, while the drawing and mask methods take the oriented one. A change to how
 * orientation is handled therefore has to be checked in each of them.
 */
#include "ui/style/ImageHelpers.h"

#include "platform/core/Diagnostics.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace ornivel {

bool ImageHelpers::isEmptyMask(const Image& image)
{
    if (image.isNull()) return true;
    // This format fixes the byte order as red, green, blue, alpha on every platform, which the
    // four-byte steps and p[3] below rely on.
    const QImage pixels = image.bitmap().convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* row = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            const uchar* p = row + x * 4;
            if (p[3] != 0 && (p[0] | p[1] | p[2]) != 0) return false;
        }
    }
    return true;
}

double ImageHelpers::screenScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

Image ImageHelpers::resizedForScreen(const Image& image, double width, double height, std::optional<double> scale)
{
    const double s = scale.value_or(screenScale());
    // The negated comparisons also turn away NaN, which a test such as width <= 0 would let
    // through. The isfinite test stops infinite sizes before they are cast to int.
    if (image.isNull() || !(width > 0) || !(height > 0) || !std::isfinite(width * height) || !(s > 0)) return Image();
    // 100 x 50 points at scale 2 make a 200 x 100 bitmap. The picture is stretched to fill it, so
    // its proportions are kept only if the caller's size has them.
    QImage bitmap(QSize(int(std::lround(width * s)), int(std::lround(height * s))), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(bitmap.size())), image.oriented());
    }
    return Image(std::move(bitmap), s);
}

std::optional<Image> ImageHelpers::overlaid(const Image& image, const Image& other)
{
    if (image.isNull()) {
        Diagnostics::log(QStringLiteral("overlaid(with:)"), QStringLiteral("isnil"));
        return std::nullopt;
    }
    QImage bitmap(image.oriented().size(), QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the bitmap is moved into the result; a painter
        // must not outlive the image it draws on.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF rect(QPointF(0, 0), QSizeF(bitmap.size()));
        painter.drawImage(rect, image.oriented());
        if (!other.isNull()) painter.drawImage(rect, other.oriented());
    }
    return Image(std::move(bitmap), image.scale());
}

std::optional<Image> ImageHelpers::blackAndWhiteMask(const Image& image)
{
    if (image.isNull()) return std::nullopt;
    const QImage source = image.oriented().convertToFormat(QImage::Format_ARGB32);
    QImage mask(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Colour plays no part: a pixel of alpha 64 gives level 191 whatever its red, green
            // and blue.
            const int level = 255 - qAlpha(in[x]); // opaque shows black, transparent white
            out[x] = qRgb(level, level, level);
        }
    }
    return Image(std::move(mask), 1.0);
}

std::optional<Image> ImageHelpers::rotated(const Image& image, double degrees)
{
    if (image.isNull() || !std::isfinite(degrees)) return std::nullopt;
    const QSizeF shown = image.size();
    // A quarter turn draws the bitmap at its stored, sideways proportions.
    const bool quarter = degrees == 90;
    const QSizeF drawn = quarter ? shown.transposed() : shown;
    QTransform turn;
    turn.rotate(quarter ? 90 : degrees);
    const QSizeF bounds = turn.mapRect(QRectF(QPointF(), drawn)).size();
    // Taking off 1e-6 before rounding up absorbs the floating-point error of the turn:
    // 30.0000000001 gives 30 and not 31, while 30.2 still gives 31.
    const QSize pixels(int(std::ceil(bounds.width() - 1e-6)), int(std::ceil(bounds.height() - 1e-6)));
    if (pixels.isEmpty()) return std::nullopt;

    // Whole quarter and half turns move pixels exactly; a painter would resample them half a
    // pixel off and smear the last row and column.
    const double turns = degrees / 90.0;
    if (turns == std::floor(turns)) {
        // The two fmod steps bring negative and large turns into 0 to 3: -90 degrees is -1 quarter
        // and ends as 3, 450 degrees is 5 quarters and ends as 1.
        const int quarters = int(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
        const QSize drawnPixels(int(std::lround(drawn.width())), int(std::lround(drawn.height())));
        QImage source = image.bitmap().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (source.size() != drawnPixels)
            source = source.scaled(drawnPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage output;
        switch (quarters) {
        case 0: output = source; break;
        case 2: output = source.mirrored(true, true); break;
        default: output = source.transformed(QTransform().rotate(quarters * 90)); break;
        }
        // The exact turn counts only when its size agrees with the computed bounds; otherwise the
        // painter below draws the picture.
        if (output.size() == pixels) return Image(std::move(output), 1.0);
    }

    QImage output(pixels, QImage::Format_ARGB32_Premultiplied);
    output.fill(Qt::transparent);
    QPainter painter(&output);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // With the origin moved to the centre first, the rotation turns the picture about its middle,
    // since it is drawn from minus half its size to plus half.
    painter.translate(bounds.width() / 2, bounds.height() / 2);
    painter.rotate(quarter ? 90 : degrees);
    painter.drawImage(QRectF(-drawn.width() / 2, -drawn.height() / 2, drawn.width(), drawn.height()), image.bitmap());
    painter.end();
    return Image(std::move(output), 1.0);
}

} // namespace ornivel
