/*
 * Decodes pictures from memory or from a file into a bitmap with a scale and an orientation, and
 * encodes them again as PNG or JPEG. Loading goes through one decode step that checks the size
 * limits, then that the data is whole, and only then reads the pixels. The bitmap is kept as
 * given: oriented() turns it on request, and the encoders and normalized() build on that. A
 * picture that cannot be loaded comes back as a null Image.
 */
#include "platform/core/Image.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/ImageIntegrity.h"
#include "platform/core/ImageLimits.h"
#include "platform/core/JpegEncoding.h"
#include "platform/core/PictureMemory.h"
#include "platform/core/ScaledImageRead.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace ornivel {

namespace {
// bitmap() returns a reference, so a null Image needs an empty bitmap that outlives the call.
const QImage& nullBitmap()
{
    static const QImage empty;
    return empty;
}

// True for the orientations that swap width and height; half turns and plain mirrorings keep them.
bool isQuarterTurn(Image::Orientation o)
{
    using O = Image::Orientation;
    return o == O::Left || o == O::Right || o == O::LeftMirrored || o == O::RightMirrored;
}

QByteArray encoded(const std::function<bool(QIODevice&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed writer gives an empty array, so half-written output is not passed on.
    if (!write(buffer)) return {};
    return bytes;
}

// A picture that is not whole (a reply cut short) is no picture, even where Qt's reader would
// fill in the missing part. whole says why the bytes of the format the reader names are not.
using WholeCheck = std::function<std::optional<QString>(const QByteArray& format)>;

Image decode(QIODevice& device, const WholeCheck& whole, double scale, const QString& function, const QSize& box = QSize(),
             Qt::AspectRatioMode mode = Qt::KeepAspectRatio, PictureMemory* memory = nullptr)
{
    QImageReader reader(&device);
    ImageLimits::install();
    // Asked before the pixels are read, so a picture over the limits is refused before memory is
    // spent on decoding it.
    if (const auto refused = ImageLimits::refusal(reader.size())) {
        Diagnostics::log(function, *refused);
        return {};
    }
    if (const auto cut = whole(reader.format())) {
        Diagnostics::log(function, *cut);
        return {};
    }
    // Asks the reader to apply the turn stored in the picture's metadata, which is why no
    // orientation is passed to the Image built below.
    reader.setAutoTransform(true);
    // With memory given, a picture decoded whole is decoded there, so that it never comes from a
    // worker thread's arena.
    QImage decoded = ScaledImageRead::read(reader, ScaledImageRead::sizeFor(reader, box, mode), memory);
    if (decoded.isNull()) return {};
    return Image(std::move(decoded), scale);
}

Image decode(const QByteArray& data, double scale, const QString& function, const QSize& box = QSize(),
             Qt::AspectRatioMode mode = Qt::KeepAspectRatio, PictureMemory* memory = nullptr)
{
    if (data.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The check holds data by reference, which is sound because decode calls it before returning
    // and does not keep it.
    return decode(buffer, [&data](const QByteArray& format) { return ImageIntegrity::incompleteness(data, format); }, scale,
                  function, box, mode, memory);
}

Image decodeFile(const QString& path, const QSize& box, Qt::AspectRatioMode mode, double scale, PictureMemory* memory)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0) return {};
    // Read from the file, not mapped: the file's pages never count as the program's memory beside
    // the decoded picture. Only a format whose reader cannot tell a cut file is mapped, for the
    // check, and let go of before the picture is decoded.
    const auto whole = [&file](const QByteArray& format) -> std::optional<QString> {
        // No text means no fault found, so a format without a check goes on to decoding and the
        // file is not mapped.
        if (!ImageIntegrity::isChecked(format)) return std::nullopt;
        const uchar* mapped = file.map(0, file.size());
        QByteArray bytes;
        if (mapped) {
            // Wraps the mapped pages without copying them, so bytes must not be used once the
            // mapping is gone.
            bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(file.size()));
        } else {
            // When mapping fails, the file is read through a second handle, because reading
            // through the first would move the position the image reader depends on.
            QFile again(file.fileName());
            if (again.open(QIODevice::ReadOnly)) bytes = again.readAll();
        }
        std::optional<QString> cut = ImageIntegrity::incompleteness(bytes, format);
        // Lets go of the mapped pages before they are unmapped; bytes would otherwise point at
        // memory that is no longer there.
        bytes = QByteArray();
        if (mapped) file.unmap(const_cast<uchar*>(mapped));
        return cut;
    };
    return decode(file, whole, scale, QStringLiteral("Image.fromFile"), box, mode, memory);
}

} // namespace

Image::Image(QImage bitmap, double scale, Orientation orientation)
{
    // Leaves m_data unset, which is the null state the other methods test for.
    if (bitmap.isNull()) return;
    // A zero, negative, infinite or NaN scale becomes 1.0, so size() can divide by it without a
    // check.
    const double safeScale = (std::isfinite(scale) && scale > 0) ? scale : 1.0;
    m_data = std::make_shared<const Data>(Data{std::move(bitmap), safeScale, orientation});
}

Image Image::fromData(const QByteArray& data, double scale)
{
    return decode(data, scale, QStringLiteral("Image.fromData"));
}

Image Image::fromData(const QByteArray& data, const QSize& box, Qt::AspectRatioMode mode, PictureMemory& memory)
{
    return decode(data, 1.0, QStringLiteral("Image.fromData"), box, mode, &memory);
}

Image Image::fromFile(const QString& path, double scale)
{
    return fromFile(path, QSize(), Qt::KeepAspectRatio, scale);
}

Image Image::fromFile(const QString& path, const QSize& box, Qt::AspectRatioMode mode, double scale)
{
    return decodeFile(path, box, mode, scale, nullptr);
}

Image Image::fromFile(const QString& path, const QSize& box, Qt::AspectRatioMode mode, PictureMemory& memory)
{
    return decodeFile(path, box, mode, 1.0, &memory);
}

Image Image::fromFile(const QString& path, PictureMemory& memory)
{
    return decodeFile(path, QSize(), Qt::KeepAspectRatio, 1.0, &memory);
}

bool Image::isNull() const { return !m_data; }
const QImage& Image::bitmap() const { return m_data ? m_data->bitmap : nullBitmap(); }
double Image::scale() const { return m_data ? m_data->scale : 1.0; }
Image::Orientation Image::orientation() const { return m_data ? m_data->orientation : Orientation::Up; }

// Gives the size as seen after turning, without turning any pixels: a 4000 by 3000 bitmap with
// orientation Left reports 3000 by 4000.
QSize Image::pixelSize() const
{
    if (!m_data) return {};
    const QSize s = m_data->bitmap.size();
    return isQuarterTurn(m_data->orientation) ? s.transposed() : s;
}

QSizeF Image::size() const
{
    if (!m_data) return {};
    const QSize px = pixelSize();
    // Divides as floating point, so odd sizes keep their fraction: 301 pixels at scale 2 give
    // 150.5.
    return {px.width() / m_data->scale, px.height() / m_data->scale};
}

QImage Image::oriented() const
{
    if (!m_data) return {};
    const QImage& b = m_data->bitmap;
    switch (m_data->orientation) {
    case Orientation::Up: return b;
    case Orientation::Down: return b.transformed(QTransform().rotate(180));
    case Orientation::Left: return b.transformed(QTransform().rotate(-90));
    case Orientation::Right: return b.transformed(QTransform().rotate(90));
    case Orientation::UpMirrored: return b.mirrored(true, false);
    case Orientation::DownMirrored: return b.mirrored(false, true);
    // The mirroring comes before the turn. The two steps do not commute: turning first would give
    // the result of RightMirrored.
    case Orientation::LeftMirrored: return b.mirrored(true, false).transformed(QTransform().rotate(-90));
    case Orientation::RightMirrored: return b.mirrored(true, false).transformed(QTransform().rotate(90));
    }
    // Reached only by a value that none of the cases names; the bitmap then comes back unturned.
    return b;
}

QByteArray Image::pngData() const
{
    if (!m_data) return {};
    // Encodes the turned pixels, so the picture shows upright without an orientation tag.
    return encoded([this](QIODevice& out) { return oriented().save(&out, "PNG"); });
}

QByteArray Image::jpegData(double quality) const
{
    // Quality runs from 0 to 1 and values outside are clamped, so 1.7 counts as 1.0; NaN and
    // infinities mean full quality.
    const double q = std::isfinite(quality) ? std::clamp(quality, 0.0, 1.0) : 1.0;
    if (!m_data) return {};
    // Rounds instead of truncating, since 0.29 * 100 falls just below 29 in floating point and
    // would be cut to 28.
    return encoded([this, q](QIODevice& out) { return JpegEncoding::write(oriented(), out, static_cast<int>(std::lround(q * 100))); });
}

Image Image::normalized() const
{
    if (!m_data) return {};
    if (m_data->orientation == Orientation::Up) return *this;
    // The scale is carried over and pixelSize() already allowed for the turn, so size() stays the
    // same.
    return Image(oriented(), m_data->scale, Orientation::Up);
}

} // namespace ornivel
