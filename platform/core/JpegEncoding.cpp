/*
 * Writes pictures as JPEG through Qt's image writer, after composing those with an alpha channel
 * onto an opaque white bitmap.
 */
#include "platform/core/JpegEncoding.h"

#include <QImageWriter>
#include <QPainter>

namespace ornivel {

QImage JpegEncoding::flattened(const QImage& image)
{
    if (image.isNull() || !image.hasAlphaChannel()) return image;
    QImage onWhite(image.size(), QImage::Format_RGB32);
    // The ratio must match the source before painting: the painter works in logical units, so a
    // ratio 2 picture on a ratio 1 bitmap would cover only a quarter of it.
    onWhite.setDevicePixelRatio(image.devicePixelRatio());
    onWhite.setDotsPerMeterX(image.dotsPerMeterX());
    onWhite.setDotsPerMeterY(image.dotsPerMeterY());
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(0, 0), image);
    painter.end();
    return onWhite;
}

bool JpegEncoding::write(const QImage& image, QIODevice& out, int quality)
{
    if (image.isNull()) return false;
    QImageWriter writer(&out, "JPEG");
    writer.setQuality(quality);
    return writer.write(flattened(image));
}

} // namespace ornivel
