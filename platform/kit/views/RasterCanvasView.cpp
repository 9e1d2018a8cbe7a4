/*
 * Maps between widget and canvas coordinates by separate horizontal and vertical scales, so the
 * canvas fills the widget at any size. A stroke goes in through canvasPoint(), and the area it
 * dirtied comes back through viewRect() as an update region. Painting then copies just the exposed
 * parts.
 */
#include "platform/kit/views/RasterCanvasView.h"

#include <QPaintEvent>
#include <QPainter>

namespace ornivel {

RasterCanvasView::RasterCanvasView(QWidget* parent) : QWidget(parent) {}

QRect RasterCanvasView::viewRect(const QRect& canvasRect) const
{
    if (m_canvas.size().isEmpty()) return {};
    const double sx = double(width()) / m_canvas.size().width();
    const double sy = double(height()) / m_canvas.size().height();
    // Rounded outwards so that partly covered pixels are repainted: at half scale, x 5 with width
    // 3 spans 2.5 to 4 and becomes 2 to 4.
    return QRectF(canvasRect.x() * sx, canvasRect.y() * sy, canvasRect.width() * sx, canvasRect.height() * sy).toAlignedRect();
}

QPointF RasterCanvasView::canvasPoint(const QPointF& viewPoint) const
{
    // A widget without area has no scale to divide by.
    if (width() <= 0 || height() <= 0) return viewPoint;
    return QPointF(viewPoint.x() * m_canvas.size().width() / width(), viewPoint.y() * m_canvas.size().height() / height());
}

QRect RasterCanvasView::strokeSegment(const QPointF& from, const QPointF& to, const StrokeStyle& style)
{
    const QRect changed = m_canvas.strokeSegment(canvasPoint(from), canvasPoint(to), style);
    flush();
    // Passed on as the canvas returned it, not mapped to the view.
    return changed;
}

void RasterCanvasView::flush()
{
    const QRect dirty = m_canvas.takeDirtyRect();
    if (!dirty.isEmpty()) update(viewRect(dirty));
}

void RasterCanvasView::paintPart(QPainter& painter, const QImage& canvas, const QSize& viewSize, const QRect& viewPart)
{
    if (canvas.isNull() || viewSize.isEmpty() || viewPart.isEmpty()) return;
    const double sx = double(canvas.width()) / viewSize.width();
    const double sy = double(canvas.height()) / viewSize.height();
    const QRectF source(viewPart.x() * sx, viewPart.y() * sy, viewPart.width() * sx, viewPart.height() * sy);
    painter.drawImage(QRectF(viewPart), canvas, source);
}

void RasterCanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect& part : event->region()) paintPart(painter, m_canvas.image(), size(), part);
}

} // namespace ornivel
