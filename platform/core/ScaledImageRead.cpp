#include "platform/core/ScaledImageRead.h"

#include "platform/core/PictureMemory.h"

#include <QByteArray>
#include <QImageIOHandler>
#include <QImageReader>

namespace ornivel {

namespace {

bool liesSideways(QImageReader& reader)
{
    return reader.autoTransform() && (reader.transformation() & QImageIOHandler::TransformationRotate90);
}

bool decodesScaledSoundly(const QByteArray& format) { return format == "jpeg" || format == "jpg"; }

} // namespace

QImage ScaledImageRead::scaled(const QImage& image, const QSize& size)
{
    if (image.isNull() || image.size() == size) return image;
    // Qt scales a picture with a colour table back into its format (one of one bit into black and
    // white dots) and one of sixteen bits a channel with its alpha wrong, at most sizes; scaled as
    // eight-bit colours, it stays the picture.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage colours = image.format() == format ? image : image.convertToFormat(format);
    return colours.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize ScaledImageRead::sizeFor(QImageReader& reader, const QSize& box, Qt::AspectRatioMode mode)
{
    const QSize stored = reader.size();
    if (!box.isValid() || box.isEmpty() || !stored.isValid() || stored.isEmpty()) return {};
    const bool sideways = liesSideways(reader);
    const QSize wanted = (sideways ? stored.transposed() : stored).scaled(box, mode);
    return (sideways ? wanted.transposed() : wanted).boundedTo(stored).expandedTo(QSize(1, 1));
}

QImage ScaledImageRead::read(QImageReader& reader, const QSize& size, PictureMemory* memory)
{
    const QSize stored = reader.size();
    const bool scaling = size.isValid() && !size.isEmpty() && size != stored;
    const QSize upright = liesSideways(reader) ? size.transposed() : size;
    if (scaling && decodesScaledSoundly(reader.format())) {
        reader.setScaledSize(size);
        QImage small;
        if (!reader.read(&small) || small.isNull()) return {};
        // Held to the size asked for all the same: the picture is never another size than asked.
        if (small.size() != upright) small = scaled(small, upright);
        return small;
    }
    reader.setScaledSize(QSize());
    // The reader decodes into a picture of its size and format as it is; any other it replaces.
    QImage whole = memory && stored.isValid() ? memory->image(stored, reader.imageFormat()) : QImage();
    if (!reader.read(&whole) || whole.isNull()) return {};
    if (!scaling) return whole;
    return scaled(whole, upright);
}

} // namespace ornivel
