/*
 * Draws a checkable button as a sliding switch, with the checked state of QAbstractButton as its
 * only on/off state. A user's click toggles that state in the base class and is passed on as
 * valueChanged, while setOn() changes it silently.
 */
#include "platform/kit/views/Switch.h"

#include "platform/kit/base/SystemColors.h"

#include <QPainter>

namespace ornivel {

Switch::Switch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this](bool checked) { emit valueChanged(checked); });
}

void Switch::setOn(bool on)
{
    // Blocks the toggled signal that setChecked() would emit, so no listener hears of a change
    // made by code.
    const QSignalBlocker block(this);
    setChecked(on);
    update();
}

void Switch::setOnTintColor(const Color& color)
{
    m_onTint = color;
    update();
}

void Switch::setThumbTintColor(const Color& color)
{
    m_thumbTint = color;
    update();
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is at most 51 by 31, centred in a larger widget and shrunk in a smaller one.
    const QSizeF size(std::min(width(), 51), std::min(height(), 31));
    const QRectF track(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
    QColor trackColor = isOn() ? (m_onTint.isValid() ? m_onTint : SystemColors::switchOn()).resolved(this)
                               : SystemColors::switchOff().resolved(this);
    if (!isEnabled()) trackColor.setAlphaF(trackColor.alphaF() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // Leaves 2 around the thumb: at full size it is 27 across, starting at 2 when off and at 22
    // when on.
    const double d = track.height() - 4;
    const double x = isOn() ? track.right() - 2 - d : track.left() + 2;
    painter.setBrush(m_thumbTint.isValid() ? m_thumbTint.resolved(this) : QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + 2, d, d));
}

} // namespace ornivel
