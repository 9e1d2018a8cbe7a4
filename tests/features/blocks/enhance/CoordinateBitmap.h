#pragma once

#include <QImage>
#include <QPoint>

namespace ornivel::test {

// Every pixel names its own coordinates (up to 4095 on each axis), so a crop tells where in
// the bitmap it was cut from.
inline QImage coordinateBitmap(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8));
    }
    return image;
}

// Where the top-left pixel of a crop of a coordinate bitmap came from.
inline QPoint coordinateOrigin(const QImage& crop)
{
    const QRgb p = crop.pixel(0, 0);
    return {qRed(p) | ((qBlue(p) >> 4) << 8), qGreen(p) | ((qBlue(p) & 0xF) << 8)};
}

} // namespace ornivel::test
