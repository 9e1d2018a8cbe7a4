#pragma once

#include <QColor>
#include <Qt>

namespace ornivel {

// How a stroke is painted into a raster canvas: a brush paints its colour over what is there,
// an eraser clears what it covers to full transparency. A hard-edged stroke covers each pixel
// wholly or not at all, so that an eraser along it leaves nothing behind.
struct StrokeStyle {
    double width = 10;
    QColor color = Qt::black;
    bool erases = false;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    bool antialiased = true;
};

} // namespace ornivel
