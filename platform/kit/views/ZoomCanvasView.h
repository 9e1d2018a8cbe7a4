#pragma once

#include "platform/kit/views/ScrollModel.h"

#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>

namespace ornivel {

class PanGestureRecognizer;
class PinchGestureRecognizer;

// A widget that paints a content of its own (a picture, a mask, a canvas) through one explicit
// transform: the scroll model's zoom and offset, then an extra view transform (a turn about a
// pivot, a mirror). Input arrives in view coordinates and maps back to the content through the
// inverse. A drag pans, a pinch (two fingers, Ctrl + wheel, touchpad) zooms about the fingers, both
// through the scroll model and its delegate calls. Child widgets are not transformed; draw
// transformed things in paintContent().
class ZoomCanvasView : public QWidget {
    Q_OBJECT
public:
    using ContentPainter = std::function<void(QPainter& painter, const QRectF& exposedContent)>;

    explicit ZoomCanvasView(QWidget* parent = nullptr);
    ~ZoomCanvasView() override;

    ScrollModel& scrollModel() { return *m_scroll; }
    const ScrollModel& scrollModel() const { return *m_scroll; }

    // The content's unzoomed size.
    QSizeF contentSize() const { return m_scroll->zoomingContentSize(); }
    void setContentSize(const QSizeF& size);

    QTransform viewTransform() const { return m_viewTransform; }
    void setViewTransform(const QTransform& transform);
    // Content coordinates to view coordinates, and back.
    QTransform contentToView() const;
    QPointF mapFromContent(const QPointF& contentPoint) const;
    QPointF mapToContent(const QPointF& viewPoint) const;

    bool clipsContent() const { return m_clips; }
    void setClipsContent(bool clips);
    void setContentPainter(ContentPainter painter);

    PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }
    PinchGestureRecognizer* pinchGestureRecognizer() const { return m_pinch; }

protected:
    // Paints the content in content coordinates; the base calls the content painter.
    virtual void paintContent(QPainter& painter, const QRectF& exposedContent);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class GestureRules;

    void onPan();
    void onPinch();

    ScrollModel* m_scroll;
    PanGestureRecognizer* m_pan;
    PinchGestureRecognizer* m_pinch;
    std::unique_ptr<GestureRules> m_rules;
    QTransform m_viewTransform;
    ContentPainter m_painter;
    bool m_clips = true;
    double m_lastPinchScale = 1.0;
    QPointF m_lastPinchLocation;
};

} // namespace ornivel
