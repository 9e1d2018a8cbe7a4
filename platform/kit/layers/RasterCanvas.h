#pragma once

#include "platform/kit/base/StrokeStyle.h"

#include <QImage>
#include <QPainterPath>
#include <QRect>

namespace ornivel {

// A bitmap that strokes are painted into one segment at a time, keeping track of the part that
// changed so that a view repaints only that. Transparent where nothing is painted.
class RasterCanvas {
public:
    explicit RasterCanvas(const QSize& size = QSize());

    QSize size() const { return m_image.size(); }
    // A new, transparent bitmap of that size.
    void reset(const QSize& size);
    void clear();
    const QImage& image() const { return m_image; }
    // Takes over a picture (converted to premultiplied ARGB); the whole canvas counts as changed.
    void setImage(const QImage& image);

    // Paints one straight segment (a point when both ends are equal: a dot for a round cap) and
    // returns the pixels it may have changed.
    QRect strokeSegment(const QPointF& from, const QPointF& to, const StrokeStyle& style);
    QRect strokePath(const QPainterPath& path, const StrokeStyle& style);

    // The pixels changed since the last take.
    QRect dirtyRect() const { return m_dirty; }
    QRect takeDirtyRect();

    // The pixels a stroke of this width along these bounds can reach.
    static QRect reach(const QRectF& pathBounds, double width);

private:
    QRect paint(const QPainterPath& path, const StrokeStyle& style);

    QImage m_image;
    QRect m_dirty;
};

} // namespace ornivel
