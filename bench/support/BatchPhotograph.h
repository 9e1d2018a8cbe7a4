#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace ornivel::bench {

// One upscaled photograph as the batch benchmarks use it: light, shade, patches and fine grain,
// so that it neither packs to nothing nor decodes faster than a real one.
inline QImage batchPhotograph(const QSize& size = QSize(4000, 3000))
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(70, 120, 190));
    sky.setColorAt(1, QColor(230, 190, 140));
    painter.fillRect(picture.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        const QRect patch(int((i * 7919) % (size.width() - 100)), int((i * 104729) % (size.height() - 100)), 100 + i % 300,
                          60 + i % 200);
        painter.fillRect(patch, QColor::fromHsv((i * 37) % 360, 90, 120 + i % 100));
    }
    painter.end();
    QRandomGenerator grain(7);
    for (int y = 0; y < picture.height(); y += 3) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); x += 3) row[x] ^= grain.bounded(8);
    }
    return picture;
}

} // namespace ornivel::bench
