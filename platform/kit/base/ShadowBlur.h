#pragma once

#include <QColor>
#include <QImage>

namespace ornivel {

// Soft shadows for layers: the alpha of a picture, spread by a blur and filled with one colour.
class ShadowBlur {
public:
    // The shadow of source (its alpha), padded by margin pixels on every side, blurred by about
    // radius pixels (three box blurs, close to a Gaussian).
    static QImage shadow(const QImage& source, const QColor& color, int margin, double radius);
};

} // namespace ornivel
