#pragma once

#include <QImage>
#include <QPainter>

namespace ornivel::test {

// A picture whose quarters tell where a crop came from: red top-left, green top-right, blue
// bottom-left, white bottom-right.
inline QImage quadrantPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::white);
    return image;
}

} // namespace ornivel::test
