/*
 * Paints strokes into a premultiplied ARGB bitmap and gathers the pixels they may have changed in
 * one rectangle. Segments and whole paths end in the same painting step, which unites its area
 * with that rectangle until takeDirtyRect() hands it over and empties it. Replacing or clearing
 * the bitmap marks its whole area as changed.
 */
#include "platform/kit/layers/RasterCanvas.h"

#include <QPainter>

#include <cmath>

namespace ornivel {

RasterCanvas::RasterCanvas(const QSize& size)
{
    reset(size);
}

void RasterCanvas::reset(const QSize& size)
{
    // An empty size leaves a null image, which painting and clearing skip.
    m_image = size.isEmpty() ? QImage() : QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (!m_image.isNull()) m_image.fill(Qt::transparent);
    m_dirty = m_image.rect();
}

void RasterCanvas::clear()
{
    if (m_image.isNull()) return;
    m_image.fill(Qt::transparent);
    m_dirty = m_image.rect();
}

void RasterCanvas::setImage(const QImage& image)
{
    m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_dirty = m_image.rect();
}

QRect RasterCanvas::reach(const QRectF& pathBounds, double width)
{
    // Half the width in every direction, a square cap's corner and one pixel of antialiasing.
    const double m = std::max(0.0, width) / 2 * M_SQRT2 + 1;
    // A width of 10 gives a margin of about 8.07, and toAlignedRect() then rounds outwards to
    // whole pixels.
    return pathBounds.adjusted(-m, -m, m, m).toAlignedRect();
}

QRect RasterCanvas::paint(const QPainterPath& path, const StrokeStyle& style)
{
    if (m_image.isNull() || style.width <= 0) return {};
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, style.antialiased);
    QPen pen(style.erases ? QColor(Qt::black) : style.color, style.width, Qt::SolidLine, style.cap, style.join);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Clear makes the covered pixels transparent whatever the pen's colour, so the black pen only
    // supplies the shape to erase.
    painter.setCompositionMode(style.erases ? QPainter::CompositionMode_Clear : QPainter::CompositionMode_SourceOver);
    painter.drawPath(path);
    const QRect changed = reach(path.controlPointRect(), style.width) & m_image.rect();
    m_dirty |= changed;
    return changed;
}

QRect RasterCanvas::strokeSegment(const QPointF& from, const QPointF& to, const StrokeStyle& style)
{
    QPainterPath path(from);
    // A zero-length line still draws its caps.
    path.lineTo(from == to ? to + QPointF(0.001, 0) : to);
    return paint(path, style);
}

QRect RasterCanvas::strokePath(const QPainterPath& path, const StrokeStyle& style)
{
    return paint(path, style);
}

QRect RasterCanvas::takeDirtyRect()
{
    const QRect dirty = m_dirty;
    m_dirty = QRect();
    return dirty;
}

} // namespace ornivel
