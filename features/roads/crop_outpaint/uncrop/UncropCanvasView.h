#pragma once

#include "features/roads/crop_outpaint/geometry/ResizableFrameMath.h"

#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

namespace ornivel {

class DraggableResizableImageView;
class GridLinesView;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class ResizableView;

// The uncrop canvas in one widget: the outline's background, the picture inside the picture view,
// the outline's border and grid, and its handles, painted from their models. A finger on a handle
// drags the outline; one on the picture moves it, two (or Ctrl + wheel) scale it. With the focus,
// the arrow keys move the outline over the picture (the picture moves the other way inside it, as
// a drag of it would) and, with Ctrl, move its right or bottom edge as its handle would (ArrowKeys).
class UncropCanvasView : public QWidget {
    Q_OBJECT
public:
    UncropCanvasView(ResizableView& outline, DraggableResizableImageView& picture, GridLinesView& grid,
                     QWidget* parent = nullptr);
    ~UncropCanvasView() override;

    // The picture view's rectangle in this widget.
    QRectF pictureViewRect() const { return m_pictureView; }
    void setPictureViewRect(const QRectF& rect);
    // The picture's frame in this widget.
    QRectF pictureFrame() const;

    PanGestureRecognizer* handlePanRecognizer() const { return m_handlePan; }
    PanGestureRecognizer* picturePanRecognizer() const { return m_picturePan; }
    PinchGestureRecognizer* picturePinchRecognizer() const { return m_pinch; }

    // Paints the picture view alone (its bounds, transparent where the picture is not).
    void paintPictureView(QPainter& painter) const;

signals:
    void resized(const QSizeF& size);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Rules;

    void moveOutlineOverPicture(const QPointF& step);
    void resizeOutlineBy(const QPointF& step);

    ResizableView& m_outline;
    DraggableResizableImageView& m_picture;
    GridLinesView& m_grid;
    QRectF m_pictureView;
    PanGestureRecognizer* m_handlePan;
    PanGestureRecognizer* m_picturePan;
    PinchGestureRecognizer* m_pinch;
    std::unique_ptr<Rules> m_rules;
    std::optional<ResizableViewHandlePosition> m_activeHandle;
    double m_lastPinchScale = 1;
};

} // namespace ornivel
