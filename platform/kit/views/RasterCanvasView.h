#pragma once

#include "platform/kit/layers/RasterCanvas.h"

#include <QWidget>

namespace ornivel {

// Shows a raster canvas stretched over the widget and repaints only what a stroke changed.
class RasterCanvasView : public QWidget {
    Q_OBJECT
public:
    explicit RasterCanvasView(QWidget* parent = nullptr);

    RasterCanvas& canvas() { return m_canvas; }
    // Paints a segment given in view coordinates and schedules the repaint of its pixels.
    QRect strokeSegment(const QPointF& from, const QPointF& to, const StrokeStyle& style);
    // Schedules the repaint of what changed in the canvas since the last call.
    void flush();

    // The view rectangle that shows a canvas rectangle, and the reverse, for this widget's size.
    QRect viewRect(const QRect& canvasRect) const;
    QPointF canvasPoint(const QPointF& viewPoint) const;

    // Draws the canvas part under a view rectangle: what paintEvent does for its region.
    static void paintPart(QPainter& painter, const QImage& canvas, const QSize& viewSize, const QRect& viewPart);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RasterCanvas m_canvas;
};

} // namespace ornivel
