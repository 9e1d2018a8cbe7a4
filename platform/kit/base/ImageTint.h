#pragma once

#include <QColor>
#include <QImage>

namespace ornivel {

// Template images: the picture's alpha filled with one colour, as bars and buttons draw them.
class ImageTint {
public:
    static QImage tinted(const QImage& image, const QColor& color);
};

} // namespace ornivel
