/*
 * Shows a picture with its mask over it and turns mouse and key input into strokes on that mask. A
 * left press stays in m_press until it moves too far for a tap, which starts a stroke, or is
 * released, which makes it m_pendingTap until the double-tap wait runs out. Points pass through
 * mapToContent to the drawing view, whose imageChanged comes back to maskChanged to repaint just
 * the changed area. Mouse strokes, waiting taps and key strokes share that one drawing view, so
 * one kind is ended, painted or waited for before another begins.
 */
#include "features/roads/inpainting/mask/ZoomableMaskView.h"

#include "features/roads/inpainting/mask/ZoomableMaskViewDelegate.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/base/Animation.h"
#include "platform/kit/input/GestureRecognizerDelegate.h"
#include "platform/kit/views/KeyboardCursor.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/PanGestureRecognizer.h"
#include "platform/kit/input/PinchGestureRecognizer.h"
#include "platform/kit/views/ScrollModel.h"
#include "platform/kit/input/TapGestureRecognizer.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ornivel {

namespace {

// The fit is zoom 1, found by a division; the 0.001 margin keeps rounding there from counting as
// zoomed in.
constexpr double kZoomedIn = 1.001;

} // namespace

// The picture moves only while zoomed in, also while two fingers pinch.
class ZoomableMaskView::PanRules : public GestureRecognizerDelegate {
public:
    explicit PanRules(ZoomableMaskView& view) : m_view(view) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return m_view.currentZoom() > kZoomedIn; }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& a, GestureRecognizer& b) override
    {
        // The pinch can be either argument, so both are compared.
        return &b == m_view.pinchGestureRecognizer() || &a == m_view.pinchGestureRecognizer();
    }

private:
    ZoomableMaskView& m_view;
};

ZoomableMaskView::ZoomableMaskView(QWidget* parent)
    : ZoomableImageView(parent), m_drawView(new ZqvDrawView(this)), m_zoomedPan(new PanGestureRecognizer(this))
    , m_keyCursor(new KeyboardCursor(this)), m_panRules(std::make_unique<PanRules>(*this))
{
    setObjectName(QStringLiteral("zoomableMaskView"));
    setEnlargesToFit(true);
    // One finger paints; two fingers (or the wheel) move the zoomed picture, and may take it
    // beyond its edges, which the scrolling pan of the base would stop at.
    panGestureRecognizer()->setEnabled(false);
    m_zoomedPan->setMinimumNumberOfTouches(2);
    m_zoomedPan->setMaximumNumberOfTouches(2);
    m_zoomedPan->setDelegate(m_panRules.get());
    m_zoomedPan->addAction([this](GestureRecognizer&) { onZoomedPan(); });
    // The drawing view itself starts with a black pen of width 10. m_penColor stays empty here
    // until the screen chooses a colour.
    m_drawView->setPenMode(ZqvLinePenModeBrush);
    m_drawView->setPenColor(Qt::white);
    m_drawView->setPenWidth(kDefaultPenWidth);
    m_drawView->setBackgroundColor(Qt::transparent);
    m_drawView->delegate.reset(this);
    connect(m_drawView, &ZqvDrawView::imageChanged, this, &ZoomableMaskView::maskChanged);
    connect(&scrollModel(), &ScrollModel::zoomChanged, this, &ZoomableMaskView::zoomChanged);
    setCursor(Qt::CrossCursor);
    setAccessibleName(localized(QStringLiteral("Mask")));
    setAccessibleDescription(localized(QStringLiteral(
        "Arrow keys move the brush, Shift with them in larger steps. Space or Return paints a dot; hold Space while moving to paint a stroke.")));
    // The brush shows as wide as it paints at the zoom.
    m_keyCursor->setDiameter([this] { return m_drawView->penWidth() * currentZoom(); });
    connect(m_keyCursor, &KeyboardCursor::pressed, this, &ZoomableMaskView::keyPressed);
    connect(m_keyCursor, &KeyboardCursor::dragged, this, &ZoomableMaskView::keyDragged);
    connect(m_keyCursor, &KeyboardCursor::released, this, &ZoomableMaskView::keyReleased);
}

// The reset animation's callbacks write m_resetAnimation and the view transform, so it is ended
// while both still exist.
ZoomableMaskView::~ZoomableMaskView()
{
    stopResetAnimation();
}

void ZoomableMaskView::setInputImage(const std::optional<Image>& image)
{
    // The same picture object again, or none after none, returns before anything is reset, so a
    // waiting tap and a held key stroke go on.
    const bool same = image && m_inputImage && image->isSameObject(*m_inputImage);
    if (same || (!image && !m_inputImage)) return;
    // A tap on the old picture paints nothing on the new one, nor does a held Space.
    m_pendingTap.reset();
    if (std::exchange(m_keyStroke, false)) m_drawView->touchesCancelled();
    m_tapWait.reset();
    m_press.reset();
    stopResetAnimation();
    m_inputImage = image;
    m_shownPicture = image ? image->oriented() : QImage();
    updateImageLayout();
}

void ZoomableMaskView::setPenMode(ZqvLinePenMode mode)
{
    m_penMode = mode;
    m_drawView->setPenMode(mode);
}

void ZoomableMaskView::setPenWidth(unsigned width)
{
    m_penWidth = width;
    if (width != 0) m_drawView->setPenWidth(width);
}

void ZoomableMaskView::setPenColor(const std::optional<QColor>& color)
{
    m_penColor = color;
    if (color) m_drawView->setPenColor(*color);
}

double ZoomableMaskView::currentZoom() const
{
    return scrollModel().zoomScale() / fitScale();
}

QRectF ZoomableMaskView::imageRect() const
{
    return contentToView().mapRect(QRectF(QPointF(0, 0), contentSize()));
}

void ZoomableMaskView::updateImageLayout()
{
    if (!m_inputImage || m_inputImage->isNull()) {
        setImage(Image());
        m_drawView->layoutSubviews(QSize(), 1.0);
        return;
    }
    // The picture goes to the base first, because the fit scale used below depends on the content
    // size.
    setImage(*m_inputImage);
    // A fit of 0.25 points per pixel gives 4 mask pixels per point. The size is that of the
    // oriented picture, so mask and picture pixels match one to one.
    m_drawView->layoutSubviews(m_shownPicture.size(), 1.0 / fitScale());
}

// The width falls in a straight line from kDefaultPenWidth at zoom 0 to nothing at maximumScale.
// With a maximum of 4, zoom 1 gives 18.75, cut to 18, and zoom 3.9 gives 0.625, so none. Zoom 5
// raises the maximum to 5 and gives none; zoom 1 then gives 20. A zoom that is zero, negative or
// not finite leaves the maximum alone.
std::optional<unsigned> ZoomableMaskView::autoBrushWidth(double zoom, double& maximumScale)
{
    if (!(zoom > 0) || !std::isfinite(zoom)) return std::nullopt;
    if (zoom > maximumScale) maximumScale = zoom;
    const double width = (1.0 - zoom / maximumScale) * double(kDefaultPenWidth);
    if (width > 1) return unsigned(width);
    return std::nullopt;
}

void ZoomableMaskView::zoomChanged()
{
    if (!isBrushAuto) return;
    // Only the drawing view's pen changes; m_penWidth keeps the width the screen chose.
    if (const auto width = autoBrushWidth(currentZoom(), maximumScale)) m_drawView->setPenWidth(*width);
}

void ZoomableMaskView::maskChanged()
{
    const QRect changed = m_drawView->takeChangedRect();
    if (changed.isEmpty()) return;
    // The area is rounded outwards to whole view pixels, and two more on each side cover
    // neighbours that scaling may blend with it.
    update(contentToView().mapRect(QRectF(changed)).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void ZoomableMaskView::paintContent(QPainter& painter, const QRectF& exposedContent)
{
    if (m_shownPicture.isNull()) return;
    const QRectF whole(QPointF(0, 0), QSizeF(m_shownPicture.size()));
    // The painter works in picture pixels, so the same rectangle serves as source and target
    // below. An invalid exposed area stands for the whole picture.
    const QRectF part = exposedContent.isValid() ? (exposedContent & whole) : whole;
    if (part.isEmpty()) return;
    painter.drawImage(part, m_shownPicture, part);
    const QImage& mask = m_drawView->shownImage();
    // A mask of another size than the picture would be drawn out of place, so it is left out.
    if (!mask.isNull() && mask.size() == m_shownPicture.size()) painter.drawImage(part, mask, part);
}

void ZoomableMaskView::resizeEvent(QResizeEvent* event)
{
    // A zoomed-in picture stays zoomed as much, about the same point, when the view changes size;
    // the mask itself is in picture pixels and never moves.
    stopResetAnimation();
    const QSize old = event->oldSize();
    const QSizeF content = contentSize();
    double relative = 1;
    QPointF focus;
    // The first resize of a widget has no valid old size; relative then stays 1 and the picture is
    // simply fitted.
    if (old.width() > 0 && old.height() > 0 && !content.isEmpty()) {
        // The old zoom and centre are read before the base handles the resize, while the model
        // still belongs to the old size. A scale of 1.0 over an old fit of 0.5 is a relative zoom
        // of 2; with a new fit of 0.8 the scale becomes 1.6.
        const double oldFit = fitScale(content, QSizeF(old), enlargesToFit());
        relative = scrollModel().zoomScale() / oldFit;
        focus = mapToContent(QPointF(old.width() / 2.0, old.height() / 2.0));
    }
    ZoomableImageView::resizeEvent(event);
    if (relative > kZoomedIn) {
        ScrollModel& model = scrollModel();
        model.setZoomScale(fitScale() * relative);
        // Puts the focus back in the middle. Focus (100, 50) at scale 1.6 lies at (160, 80), so a
        // view of 200 by 100 needs offset (60, 30). Clamping then keeps the offset within the
        // model's range.
        const QPointF offset = focus * model.zoomScale() - QPointF(width() / 2.0, height() / 2.0);
        model.setContentOffset(model.clamped(offset));
    }
    // The mask size is unchanged here, so this only renews the mask pixels per point for the new
    // fit.
    if (m_inputImage) m_drawView->layoutSubviews(m_shownPicture.size(), 1.0 / fitScale());
}

// In a view 400 wide, a step of (10, 2) counts as rightward and passes the edge once the picture's
// left is beyond 300, when less than 100 of it still shows. A step equally long both ways, zero
// included, has no main direction and gives false.
bool ZoomableMaskView::movesPastEdge(const QRectF& picture, const QSizeF& bounds, const QPointF& step)
{
    if (std::abs(step.x()) == std::abs(step.y())) return false;
    if (std::abs(step.y()) < std::abs(step.x()))
        return step.x() > 0 ? picture.left() > bounds.width() - kEdgeMargin : picture.right() < kEdgeMargin;
    return step.y() > 0 ? picture.top() > bounds.height() - kEdgeMargin : picture.bottom() < kEdgeMargin;
}

void ZoomableMaskView::onZoomedPan()
{
    const GestureState state = m_zoomedPan->state();
    if (state != GestureState::Began && state != GestureState::Changed) return;
    const QPointF step = m_zoomedPan->translation();
    // Zeroing the translation makes the next reading a step from here rather than the whole
    // distance since the start. It comes before the zoom check, so movement at the fit is not
    // saved up.
    m_zoomedPan->setTranslation(QPointF());
    if (currentZoom() <= kZoomedIn || step.isNull()) return;
    if (movesPastEdge(imageRect(), size(), step)) {
        // The rest of this move would only push the picture further out.
        m_zoomedPan->setEnabled(false);
        m_zoomedPan->setEnabled(true);
        animateZoomReset();
        return;
    }
    ScrollModel& model = scrollModel();
    model.stopMotion();
    // The offset runs against the fingers: a step of 10 to the right lowers it by 10. It is not
    // clamped, which lets the picture go beyond its edges.
    model.setContentOffset(model.contentOffset() - step);
}

void ZoomableMaskView::doubleTapped()
{
    animateZoomReset();
}

void ZoomableMaskView::animateZoomReset()
{
    // The model is at the fit at once; the view transform eases from where the picture is shown.
    const QTransform from = contentToView();
    // The shown transform was read above, so a reset that interrupts another starts from where the
    // picture is now and not from the fit.
    stopResetAnimation();
    resetZoom();
    const QTransform fitted = contentToView();
    if (contentSize().isEmpty() || from == fitted) return;
    const QPointF fromOrigin = from.map(QPointF(0, 0));
    const QPointF fittedOrigin = fitted.map(QPointF(0, 0));
    // From a scale of 2.0 to a fit of 0.5 this is 4. Halfway, s is 2.5; at p = 1 it is 1 and the
    // origins agree, so the transform is the identity.
    const double scale = from.m11() / fitted.m11();
    auto transformAt = [=](double p) {
        const double s = scale + (1 - scale) * p;
        const QPointF origin = fromOrigin + (fittedOrigin - fromOrigin) * p;
        // Maps the fitted picture's origin to origin, scaled by s about it.
        return QTransform::fromTranslate(-fittedOrigin.x(), -fittedOrigin.y()) * QTransform::fromScale(s, s)
             * QTransform::fromTranslate(origin.x(), origin.y());
    };
    // Set before the animation starts, so the picture cannot show at the fit for a moment.
    setViewTransform(transformAt(0));
    const Animation::Id id = Animation::run(
        kResetDuration, 0, AnimationCurve::EaseInOut, [this, transformAt](double p) { setViewTransform(transformAt(p)); },
        [this](bool) {
            m_resetAnimation = 0;
            setViewTransform(QTransform());
        },
        this);
    // If the animation has already ended by now, its completion has cleared m_resetAnimation, and
    // the old id must not be put back.
    if (Animation::isRunning(id)) m_resetAnimation = id;
}

void ZoomableMaskView::stopResetAnimation()
{
    if (m_resetAnimation) Animation::finish(m_resetAnimation);
    m_resetAnimation = 0;
}

ZoomableMaskView::Pen ZoomableMaskView::drawingPen() const
{
    return Pen{m_drawView->penMode(), m_drawView->penWidth(), m_drawView->penColor()};
}

void ZoomableMaskView::setDrawingPen(const Pen& pen)
{
    m_drawView->setPenMode(pen.mode);
    m_drawView->setPenWidth(pen.width);
    m_drawView->setPenColor(pen.color);
}

// Three points become began, moved and ended; a single point is both began and ended, which gives
// a dot. The drawing view reads its pen in touchesBegan, so the pen has to be set before that.
void ZoomableMaskView::paintPoints(const QList<QPointF>& points, const Pen& pen)
{
    if (points.isEmpty()) return;
    // A pen chosen while the click waited is for what comes next, not for the click.
    const Pen current = drawingPen();
    setDrawingPen(pen);
    m_drawView->touchesBegan(points.first());
    for (qsizetype i = 1; i + 1 < points.size(); ++i) m_drawView->touchesMoved(points[i]);
    m_drawView->touchesEnded(points.last());
    setDrawingPen(current);
}

std::optional<Image> ZoomableMaskView::paintedMask()
{
    paintPendingTap();
    return m_drawView->image();
}

void ZoomableMaskView::paintPendingTap()
{
    m_tapWait.reset();
    if (!m_pendingTap) return;
    // The tap is taken out before it paints, because painting calls the delegate, and a call to
    // paintedMask() from there would otherwise paint it again.
    const Press tap = std::move(*m_pendingTap);
    m_pendingTap.reset();
    paintPoints(tap.points, tap.pen);
}

void ZoomableMaskView::keyPressed(const QPointF& contentPoint)
{
    // The mouse's stroke has the pen while it lasts; a click that waits paints before the key's.
    if (m_painting || m_press || contentSize().isEmpty()) return;
    paintPendingTap();
    m_keyStroke = true;
    m_drawView->touchesBegan(contentPoint);
}

void ZoomableMaskView::keyDragged(const QPointF& contentPoint)
{
    if (m_keyStroke) m_drawView->touchesMoved(contentPoint);
}

void ZoomableMaskView::keyReleased(const QPointF& contentPoint)
{
    // A mouse press or a new picture may have ended the key stroke already; the flag is then off
    // and the release does nothing.
    if (std::exchange(m_keyStroke, false)) m_drawView->touchesEnded(contentPoint);
}

void ZoomableMaskView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || contentSize().isEmpty()) return ZoomableImageView::mousePressEvent(event);
    // A held Space gives way to the mouse: its stroke ends where the brush stands, and the later
    // key release is ignored.
    if (std::exchange(m_keyStroke, false)) m_drawView->touchesEnded(m_keyCursor->position());
    const QPointF at = event->position();
    // The second press of a double tap is near the first and within the tap interval, which the
    // pending tap's wait measures.
    const bool secondTap = m_pendingTap && QLineF(at, m_pendingTap->start).length() <= TapGestureRecognizer::kMaximumTapDistance;
    // Only the timer stops. The first tap stays in m_pendingTap, to be dropped if this press is
    // released in place or painted if it becomes a stroke.
    if (secondTap) m_tapWait.reset();
    else paintPendingTap();
    // A stroke still open at a new press never got its release. Cancelling keeps what it painted
    // and tells the delegate that it ended.
    if (m_painting) {
        m_painting = false;
        m_drawView->touchesCancelled();
    }
    m_press = Press{at, {mapToContent(at)}, drawingPen(), secondTap};
    event->accept();
}

void ZoomableMaskView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_painting) {
        m_drawView->touchesMoved(mapToContent(event->position()));
        return event->accept();
    }
    if (!m_press) return ZoomableImageView::mouseMoveEvent(event);
    // Points are gathered before the distance check, so a stroke also covers the way moved while
    // it could still be a tap.
    m_press->points << mapToContent(event->position());
    if (QLineF(event->position(), m_press->start).length() <= TapGestureRecognizer::kAllowableMovement) return event->accept();
    // A stroke, not a tap: what waited paints, and so does this press from where it went down.
    paintPendingTap();
    const QList<QPointF> points = std::move(m_press->points);
    m_press.reset();
    m_painting = true;
    m_drawView->touchesBegan(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) m_drawView->touchesMoved(points[i]);
    event->accept();
}

void ZoomableMaskView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return ZoomableImageView::mouseReleaseEvent(event);
    if (m_painting) {
        m_painting = false;
        m_drawView->touchesEnded(mapToContent(event->position()));
        return event->accept();
    }
    if (!m_press) return ZoomableImageView::mouseReleaseEvent(event);
    Press press = std::move(*m_press);
    m_press.reset();
    event->accept();
    // This press was moved out of m_press and is dropped on return. The zoom itself is reset by
    // doubleTapped().
    if (press.secondTap) {
        // A double tap: the zoom goes back to the fit, and neither tap paints.
        m_pendingTap.reset();
        return;
    }
    press.points << mapToContent(event->position());
    // No earlier tap is overwritten: a press that is not a second tap has already painted the one
    // that waited. The wait runs from this release, not from the press.
    m_pendingTap = std::move(press);
    m_tapWait = std::make_unique<RepeatingTimer>(TapGestureRecognizer::kMaximumTapInterval, false,
                                                 [this](RepeatingTimer&) { paintPendingTap(); }, this);
}

void ZoomableMaskView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Widgets get the second press of a double-click as the double-click alone.
    if (event->button() == Qt::LeftButton && m_press) return event->accept();
    // Without a press of its own before it, the double-click takes the press's place and can be
    // the second tap.
    mousePressEvent(event);
}

// While a button press is undecided the earlier tap goes on waiting, since that press's move or
// release settles it.
void ZoomableMaskView::leaveEvent(QEvent* event)
{
    // Off the picture no second tap can follow: a tap made just before Generate is in the mask.
    if (!m_press) paintPendingTap();
    ZoomableImageView::leaveEvent(event);
}

void ZoomableMaskView::hideEvent(QHideEvent* event)
{
    paintPendingTap();
    ZoomableImageView::hideEvent(event);
}

void ZoomableMaskView::drawViewDrawingState(ZqvDrawView&, std::uint8_t)
{
    if (delegate) delegate->maskDrawingStateChanged(true);
}

// A cancelled stroke is reported here too, so the delegate gets its false for that one as well.
void ZoomableMaskView::drawViewFinishDrawLine(ZqvDrawView&, const ZqvLine&)
{
    if (delegate) delegate->maskDrawingStateChanged(false);
}

} // namespace ornivel
