/*
 * Turns a finger's drag into degrees and paints the scale at that turn. The recogniser calls
 * handleLongPress, which passes moves to handleDrag; that adds the change since the last point
 * through setDegrees, which repaints and tells the delegate. m_pointBegin holds the last point, so
 * it has to be updated after each step.
 */
#include "features/roads/crop_outpaint/crop/RotatingRoundDegreesView.h"

#include "features/roads/crop_outpaint/crop/RotatingRoundDegreesViewDelegate.h"
#include "features/roads/crop_outpaint/geometry/DegreesDialMath.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"

#include <QPainter>

namespace ornivel {

RotatingRoundDegreesView::RotatingRoundDegreesView(QWidget* parent)
    : QWidget(parent)
    , m_scale(new RoundDegreesView(this))
    , m_longPress(new LongPressGestureRecognizer(this, 0))
{
    setObjectName(QStringLiteral("degreesView"));
    // The scale holds the drawing properties; the dial paints it turned.
    m_scale->hide();
    m_longPress->addAction([this](GestureRecognizer&) { handleLongPress(); });
}

RotatingRoundDegreesView::~RotatingRoundDegreesView() = default;

void RotatingRoundDegreesView::setCenterOffset(const QPointF& offset)
{
    m_centerOffset = offset;
    update();
}

void RotatingRoundDegreesView::setRadius(double radius)
{
    m_radius = radius;
    update();
}

QRectF RotatingRoundDegreesView::scaleRect() const
{
    const QSizeF size = m_radius > 0 ? QSizeF(m_radius, m_radius) : QSizeF(this->size());
    const QPointF centre = QRectF(rect()).center() + m_centerOffset;
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void RotatingRoundDegreesView::setDegrees(double degrees)
{
    // In mirror mode 190 becomes -170, so the value read back may differ from the one passed in.
    m_degrees = DegreesDialMath::normalized(degrees, m_scale->mirror(), rangeMin, rangeMax);
    update();
    if (m_longPress->state() == GestureState::Changed)
        if (auto* d = m_delegate.get()) d->degreesViewDidRotateTo(*this, m_degrees);
}

void RotatingRoundDegreesView::handleLongPress()
{
    const QPointF location = m_longPress->location();
    switch (m_longPress->state()) {
    case GestureState::Began:
        m_pointBegin = location;
        if (auto* d = m_delegate.get()) d->degreesViewDidBeginRotating(*this);
        break;
    case GestureState::Changed: handleDrag(location); break;
    // A cancelled or failed press reports an end too, so the delegate is not left in a turn that
    // has begun.
    case GestureState::Ended:
    case GestureState::Cancelled:
    case GestureState::Failed:
        if (auto* d = m_delegate.get()) d->degreesViewDidEndRotating(*this);
        break;
    default: break;
    }
}

void RotatingRoundDegreesView::handleDrag(const QPointF& point)
{
    const QPointF centre = scaleCenter();
    if (DegreesDialMath::isInDeadZone(point, centre)) {
        // The point still follows the finger inside the dead zone, so leaving it on the other side
        // does not make the dial jump.
        m_pointBegin = point;
        return;
    }
    const double change = DegreesDialMath::dragChange(m_pointBegin, point, centre, m_scale->clockwise());
    // The sum starts from the clamped value, so dragging past the end of the range stores nothing
    // up and turning back takes effect at once.
    setDegrees(m_degrees + change);
    m_pointBegin = point;
}

void RotatingRoundDegreesView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF scale = scaleRect();
    // Moving the origin to the scale's centre and back makes the turn pivot there, even with a
    // centre offset.
    painter.translate(scale.center());
    painter.rotate(m_scale->clockwise() ? -m_degrees : m_degrees);
    painter.translate(-scale.center());
    m_scale->paintScale(painter, scale);
}

} // namespace ornivel
