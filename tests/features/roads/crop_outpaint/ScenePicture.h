/*
 * Paints a synthetic landscape back to front, placing shapes by fractions of the width and height
 * so the composition scales with the image.
 */
#pragma once

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ornivel::test {

// A landscape that reads as a photograph in screenshots: sky, sun, hills and a lake.
inline QImage scenePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height * 0.6);
    sky.setColorAt(0, QColor(64, 120, 200));
    sky.setColorAt(1, QColor(250, 190, 140));
    // A new QImage has uninitialised pixels, so this fill must cover all of it; below 60% of the
    // height the gradient keeps its end colour.
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(255, 230, 120));
    painter.setPen(Qt::NoPen);
    // Both radii derive from the height, so the sun stays round at any aspect ratio.
    painter.drawEllipse(QPointF(width * 0.7, height * 0.3), height * 0.09, height * 0.09);
    QPainterPath hills;
    hills.moveTo(0, height * 0.62);
    hills.cubicTo(width * 0.25, height * 0.42, width * 0.45, height * 0.7, width * 0.7, height * 0.5);
    hills.cubicTo(width * 0.85, height * 0.42, width * 0.95, height * 0.55, width, height * 0.52);
    hills.lineTo(width, height);
    hills.lineTo(0, height);
    painter.setBrush(QColor(60, 120, 70));
    painter.drawPath(hills);
    painter.setBrush(QColor(70, 130, 180));
    // Drawn after the hills, which reach the bottom edge; at height 100 it covers y 80 to 100.
    painter.drawRect(QRectF(0, height * 0.8, width, height * 0.2));
    return image;
}

} // namespace ornivel::test
