/*
 * Paints content through the scroll model's transform followed by a view transform, and turns pans
 * and pinches into calls on that model. Gesture input is first taken back through the view
 * transform, because the model works in the frame before it. The model's offset and zoom signals
 * then schedule a repaint, and painting reads the combined transform afresh. The gesture rules
 * decide when a pan may start and let it run together with the pinch.
 */
#include "platform/kit/views/ZoomCanvasView.h"

#include "platform/kit/input/PanGestureRecognizer.h"
#include "platform/kit/input/PinchGestureRecognizer.h"

#include <QPaintEvent>
#include <QPainter>

namespace ornivel {

// Panning goes on while two fingers pinch; a pan begins only when there is somewhere to move, so
// that the wheel over a canvas that fits its view still scrolls what encloses it.
class ZoomCanvasView::GestureRules : public GestureRecognizerDelegate {
public:
    explicit GestureRules(ZoomCanvasView& view) : m_view(view) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override
    {
        // Only the pan is held back; the pinch may begin even when the content fits and there is
        // nowhere to move.
        if (&recognizer != m_view.m_pan) return true;
        const ScrollModel& model = *m_view.m_scroll;
        return model.isScrollEnabled() && (model.canScrollHorizontally() || model.canScrollVertically());
    }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) override
    {
        // The pair is tested both ways round, since either recognizer may be passed first.
        return (&a == m_view.m_pinch && &b == m_view.m_pan) || (&a == m_view.m_pan && &b == m_view.m_pinch);
    }

private:
    ZoomCanvasView& m_view;
};

ZoomCanvasView::ZoomCanvasView(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new ScrollModel(this))
    , m_pan(new PanGestureRecognizer(this))
    , m_pinch(new PinchGestureRecognizer(this))
    , m_rules(std::make_unique<GestureRules>(*this))
{
    m_scroll->setView(this);
    connect(m_scroll, &ScrollModel::offsetChanged, this, qOverload<>(&QWidget::update));
    connect(m_scroll, &ScrollModel::zoomChanged, this, qOverload<>(&QWidget::update));
    m_pan->addAction([this](GestureRecognizer&) { onPan(); });
    m_pinch->addAction([this](GestureRecognizer&) { onPinch(); });
    m_pan->setDelegate(m_rules.get());
    m_pinch->setDelegate(m_rules.get());
}

// Defined here, where GestureRules is a complete type; the unique_ptr could not destroy it from
// the header, which only declares it.
ZoomCanvasView::~ZoomCanvasView() = default;

void ZoomCanvasView::setContentSize(const QSizeF& size)
{
    m_scroll->setZoomingContentSize(size);
    update();
}

void ZoomCanvasView::setViewTransform(const QTransform& transform)
{
    m_viewTransform = transform;
    update();
}

QTransform ZoomCanvasView::contentToView() const
{
    // In Qt the left factor applies first: content goes through zoom and offset, then through the
    // view transform. Swapping the factors would zoom and scroll an already turned picture.
    return m_scroll->contentTransform() * m_viewTransform;
}

QPointF ZoomCanvasView::mapFromContent(const QPointF& contentPoint) const
{
    return contentToView().map(contentPoint);
}

// Gives the point (0, 0) when the transform has no inverse, for example at a scale of zero, so
// callers cannot tell that case from the content's origin.
QPointF ZoomCanvasView::mapToContent(const QPointF& viewPoint) const
{
    bool invertible = false;
    const QTransform inverse = contentToView().inverted(&invertible);
    return invertible ? inverse.map(viewPoint) : QPointF();
}

void ZoomCanvasView::setClipsContent(bool clips)
{
    m_clips = clips;
    update();
}

void ZoomCanvasView::setContentPainter(ContentPainter painter)
{
    m_painter = std::move(painter);
    update();
}

void ZoomCanvasView::paintContent(QPainter& painter, const QRectF& exposedContent)
{
    if (m_painter) m_painter(painter, exposedContent);
}

void ZoomCanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The clip is set before the transform, so the rectangle is taken in widget coordinates.
    if (m_clips) painter.setClipRect(event->rect());
    const QTransform t = contentToView();
    bool invertible = false;
    // The bounding box of the exposed area in content coordinates: at a total scale of 2, a 100 by
    // 50 area becomes 50 by 25. Under a turn the box also covers content outside the exposed area.
    // Without an inverse the painter gets an empty rectangle.
    const QRectF exposed = t.inverted(&invertible).mapRect(QRectF(event->rect()));
    painter.setTransform(t);
    paintContent(painter, invertible ? exposed : QRectF());
}

void ZoomCanvasView::resizeEvent(QResizeEvent*)
{
    m_scroll->setBoundsSize(size());
}

void ZoomCanvasView::onPan()
{
    // The finger's movement, in the frame the scroll model moves in (before the view transform).
    const QTransform linear(m_viewTransform.m11(), m_viewTransform.m12(), m_viewTransform.m21(), m_viewTransform.m22(), 0, 0);
    bool invertible = false;
    const QTransform back = linear.inverted(&invertible);
    auto inFrame = [&](const QPointF& v) { return invertible ? back.map(v) : v; };
    switch (m_pan->state()) {
    case GestureState::Began:
        m_scroll->beginDragging();
        // The movement that made the pan begin is applied at once instead of being lost.
        [[fallthrough]];
    case GestureState::Changed:
        m_scroll->dragBy(inFrame(m_pan->translation()));
        // Starts the count again from zero, so each call hands over only the step since the last.
        // Otherwise two steps of 5 would add up to 5 + 10.
        m_pan->setTranslation(QPointF());
        break;
    case GestureState::Ended:
        m_scroll->endDragging(inFrame(m_pan->velocity()));
        break;
    case GestureState::Cancelled:
        // A cancelled pan ends with no velocity, unlike a finished one, which passes on the
        // finger's.
        m_scroll->endDragging(QPointF());
        break;
    default:
        break;
    }
}

void ZoomCanvasView::onPinch()
{
    bool invertible = false;
    const QTransform back = m_viewTransform.inverted(&invertible);
    // The fingers' place is a point, so here the whole inverse is used, translation included.
    const QPointF anchor = invertible ? back.map(m_pinch->location()) : m_pinch->location();
    switch (m_pinch->state()) {
    case GestureState::Began:
        m_scroll->beginZooming();
        m_lastPinchScale = 1.0;
        m_lastPinchLocation = anchor;
        [[fallthrough]];
    case GestureState::Changed: {
        // The recognizer's scale counts from the start of the pinch, while zoomBy() is given the
        // step: going from 1.2 to 1.5 gives 1.25. A previous scale of zero gives 1.0 instead of a
        // division by zero.
        const double factor = m_lastPinchScale > 0 ? m_pinch->scale() / m_lastPinchScale : 1.0;
        m_scroll->zoomBy(factor, anchor, anchor - m_lastPinchLocation);
        m_lastPinchScale = m_pinch->scale();
        m_lastPinchLocation = anchor;
        break;
    }
    case GestureState::Ended:
    case GestureState::Cancelled:
        m_scroll->endZooming();
        break;
    default:
        break;
    }
}

} // namespace ornivel
