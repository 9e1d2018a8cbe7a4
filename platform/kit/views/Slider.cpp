/*
 * Draws a horizontal track with a thumb and maps between float values and positions along it. A
 * drag turns the pointer's x into a value through valueAt(), a key through steppedValue(), and
 * both hand it to setValueByUser(), which emits valueChanged only on a real change. Painting and
 * grabbing go the other way, from the value through positionOf() to thumbRect(). The range setter
 * and setValue() refuse non-finite numbers and clamp, so the value stays finite and within the
 * range.
 */
#include "platform/kit/views/Slider.h"

#include "platform/kit/base/SystemColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ornivel {

Slider::Slider(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Slider::setRange(float minimum, float maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
    if (maximum < minimum) std::swap(minimum, maximum);
    m_min = minimum;
    m_max = maximum;
    // Narrowing the range can move the value, and does so without a signal: 8 in a range cut to 0
    // to 5 becomes 5.
    m_value = std::clamp(m_value, m_min, m_max);
    update();
}

QString Slider::valueText() const
{
    return QString::number(double(m_value), 'g', 6);
}

void Slider::setValue(float value)
{
    // NaN would pass through std::clamp unchanged and spoil every later position.
    if (!std::isfinite(value)) return;
    m_value = std::clamp(value, m_min, m_max);
    update();
}

float Slider::singleStep() const
{
    return m_singleStep > 0 ? m_singleStep : (m_max - m_min) / 100.0f;
}

void Slider::setSingleStep(float step)
{
    if (std::isfinite(step)) m_singleStep = std::max(0.0f, step);
}

float Slider::pageStep() const
{
    // The floor of two steps matters when the step is coarse: over 0 to 1 a step of 0.2 gives a
    // page of 0.4, not 0.1.
    return m_pageStep > 0 ? m_pageStep : std::max((m_max - m_min) / 10.0f, 2 * singleStep());
}

void Slider::setPageStep(float step)
{
    if (std::isfinite(step)) m_pageStep = std::max(0.0f, step);
}

float Slider::steppedValue(float value, float amount, float step, int direction, float minimum, float maximum)
{
    // An empty range has a default step of 0, which would divide by zero below. Written as a
    // negated comparison, the test also catches NaN.
    if (!(step > 0) || !(amount > 0)) return std::clamp(value, minimum, maximum);
    // Float noise must not make a value that sits on the grid count as just off it.
    constexpr double kNoise = 1e-4;
    // Positions are counted in steps from the minimum. From 9.5 with step and amount 1, going up
    // aims at 10.5 and floors to 10; going down aims at 8.5 and ceils to 9.
    const double target = (double(value) - minimum + direction * double(amount)) / step;
    double steps = direction > 0 ? std::floor(target + kNoise) : std::ceil(target - kNoise);
    const double from = (double(value) - minimum) / step;
    // An amount smaller than the step could round back to the start or behind it, so the key goes
    // at least to the next grid line: from 0 with step 1 and amount 0.4, the floor is 0 and this
    // makes it 1.
    if (direction > 0 && steps <= from + kNoise) steps = std::floor(from + kNoise) + 1;
    if (direction < 0 && steps >= from - kNoise) steps = std::ceil(from - kNoise) - 1;
    // The maximum need not lie on the grid: over 0 to 10 with step 3, going up from 9 aims at 12
    // and stops at 10, and going down from there returns to 9.
    return std::clamp(float(minimum + steps * step), minimum, maximum);
}

void Slider::setValueByUser(float value)
{
    const float before = m_value;
    setValue(value);
    // Compared after clamping, so dragging on past an end emits nothing more.
    if (m_value != before) emit valueChanged(m_value);
}

void Slider::setMinimumTrackTintColor(const Color& color)
{
    m_minTrack = color;
    update();
}

void Slider::setMaximumTrackTintColor(const Color& color)
{
    m_maxTrack = color;
    update();
}

void Slider::setThumbTintColor(const Color& color)
{
    m_thumbTint = color;
    update();
}

void Slider::setThumbImage(const Image& image)
{
    m_thumbImage = image;
    update();
}

QRectF Slider::trackRect() const
{
    const double inset = kThumbDiameter / 2.0;
    // Half a thumb is left free at each side so that the round thumb fits at both ends: a width of
    // 200 gives a track from 14 to 186.
    return QRectF(inset, (height() - kTrackHeight) / 2.0, std::max(0.0, width() - 2 * inset), kTrackHeight);
}

float Slider::valueAt(double x, const QRectF& track, float minimum, float maximum)
{
    if (track.width() <= 0) return minimum;
    const double t = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return float(minimum + t * (double(maximum) - minimum));
}

double Slider::positionOf(float value, const QRectF& track, float minimum, float maximum)
{
    const double span = double(maximum) - minimum;
    // An empty range would divide by zero; its thumb sits at the left end.
    const double t = span > 0 ? std::clamp((double(value) - minimum) / span, 0.0, 1.0) : 0.0;
    return track.left() + t * track.width();
}

QRectF Slider::thumbRect() const
{
    const QSizeF size = m_thumbImage.isNull() ? QSizeF(kThumbDiameter, kThumbDiameter) : m_thumbImage.size();
    const double cx = positionOf(m_value, trackRect(), m_min, m_max);
    return QRectF(cx - size.width() / 2.0, (height() - size.height()) / 2.0, size.width(), size.height());
}

void Slider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF track = trackRect();
    const double x = positionOf(m_value, track, m_min, m_max);
    QColor minColor = (m_minTrack.isValid() ? m_minTrack : SystemColors::tint()).resolved(this);
    QColor maxColor = (m_maxTrack.isValid() ? m_maxTrack : SystemColors::sliderTrack()).resolved(this);
    if (!isEnabled()) {
        minColor.setAlphaF(minColor.alphaF() * 0.4);
        maxColor.setAlphaF(maxColor.alphaF() * 0.4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(maxColor);
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    painter.setBrush(minColor);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), kTrackHeight / 2, kTrackHeight / 2);
    const QRectF thumb = thumbRect();
    if (!m_thumbImage.isNull()) {
        painter.drawImage(thumb, m_thumbImage.oriented());
    } else {
        painter.setBrush(m_thumbTint.isValid() ? m_thumbTint.resolved(this) : QColor(Qt::white));
        painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
        painter.drawEllipse(thumb.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void Slider::mousePressEvent(QMouseEvent* event)
{
    // The margin widens the grab area of the 28-wide round thumb to 44. A press elsewhere on the
    // track does not move the value.
    const QRectF thumb = thumbRect().adjusted(-8, -8, 8, 8);
    if (event->button() != Qt::LeftButton || !thumb.contains(event->position())) {
        event->ignore();
        return;
    }
    m_dragging = true;
    // Remembers how far from the thumb's centre it was grabbed. Taken 5 to the right, the offset
    // is 5, and subtracting it on each move keeps the thumb from jumping under the pointer.
    m_grabOffset = event->position().x() - thumbRect().center().x();
    event->accept();
}

void Slider::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) return;
    setValueByUser(valueAt(event->position().x() - m_grabOffset, trackRect(), m_min, m_max));
}

void Slider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) return;
    setValueByUser(valueAt(event->position().x() - m_grabOffset, trackRect(), m_min, m_max));
    // Cleared before the signal, so a slot that runs an event loop does not find the drag still
    // going.
    m_dragging = false;
    emit editingFinished(m_value);
}

void Slider::keyPressEvent(QKeyEvent* event)
{
    const float step = singleStep();
    const int forward = isRightToLeft() ? -1 : 1;
    float target = m_value;
    switch (event->key()) {
    case Qt::Key_Left:
        target = steppedValue(m_value, step, step, -forward, m_min, m_max);
        break;
    case Qt::Key_Right:
        target = steppedValue(m_value, step, step, forward, m_min, m_max);
        break;
    case Qt::Key_Down:
        target = steppedValue(m_value, step, step, -1, m_min, m_max);
        break;
    case Qt::Key_Up:
        target = steppedValue(m_value, step, step, 1, m_min, m_max);
        break;
    case Qt::Key_PageDown:
        target = steppedValue(m_value, pageStep(), step, -1, m_min, m_max);
        break;
    case Qt::Key_PageUp:
        target = steppedValue(m_value, pageStep(), step, 1, m_min, m_max);
        break;
    case Qt::Key_Home:
        target = m_min;
        break;
    case Qt::Key_End:
        target = m_max;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    setValueByUser(target);
    // Each handled key counts as a finished edit, even at an end where the value did not change.
    emit editingFinished(m_value);
}

} // namespace ornivel
