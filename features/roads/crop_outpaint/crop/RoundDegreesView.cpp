/*
 * Paints a round degree scale: two dashed strokes of one circle make the ticks, and a loop places
 * a number every 10 degrees. paintEvent() passes the widget's own rectangle to paintScale(), which
 * changes no member, so it can serve another painter as well. strokeTicks() turns lengths measured
 * along the circle into a Qt dash pattern.
 */
#include "features/roads/crop_outpaint/crop/RoundDegreesView.h"

#include "features/roads/crop_outpaint/geometry/DegreesDialMath.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ornivel {

RoundDegreesView::RoundDegreesView(QWidget* parent)
    : QWidget(parent)
{
    // Presses go to the widget beneath, so the scale does not take a drag away from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void RoundDegreesView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintScale(painter, QRectF(rect()));
}

namespace {

// A dash pattern in points, for a pen of this width (Qt counts dashes in pen widths).
void strokeTicks(QPainter& painter, const QPainterPath& circle, double lineWidth, bool round, const QList<double>& pattern,
                 double phase, const QColor& colour)
{
    if (lineWidth <= 0) return;
    double total = 0;
    for (double length : pattern) total += length;
    if (!(total > 0)) return;
    QPen pen(colour, lineWidth, Qt::CustomDashLine, round ? Qt::RoundCap : Qt::FlatCap);
    QList<qreal> scaled;
    // A zero length is raised to a sliver, so that a round cap still has a dash to sit on and
    // shows as a dot.
    for (double length : pattern) scaled << std::max(length, 1e-3) / lineWidth;
    pen.setDashPattern(scaled);
    // The inner fmod keeps the sign of phase, so total is added and wrapped again to give an
    // offset from 0 up to total.
    pen.setDashOffset(std::fmod(std::fmod(phase, total) + total, total) / lineWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(circle);
}

} // namespace

void RoundDegreesView::paintScale(QPainter& painter, const QRectF& r) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const QRectF square(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    const double tickHeight = std::max(m_smallSize.height(), m_bigSize.height());
    // Inset by half the taller tick, because the pen spreads to both sides of the line it follows.
    const QRectF ring = square.adjusted(tickHeight / 2, tickHeight / 2, -tickHeight / 2, -tickHeight / 2);
    const double d = ring.width();
    QPainterPath circle;
    circle.addEllipse(ring);

    // Arc length of 2 degrees. The pattern spans five such steps and leaves out the fifth tick,
    // where a big one stands. The phase centres the first flat tick one step on, so small ticks
    // land at 2, 4, 6 and 8 degrees.
    const double s = std::numbers::pi * d / 180;
    const double smallOn = m_smallRound ? 0 : m_smallSize.width();
    strokeTicks(painter, circle, m_smallSize.height(), m_smallRound,
                {smallOn, s - smallOn, smallOn, s - smallOn, smallOn, s - smallOn, smallOn, smallOn + 2 * (s - smallOn)},
                0.5 * m_smallSize.width() - s, m_smallColor.resolved(this));
    const double big = std::numbers::pi * d / 36;
    const double bigOn = m_bigRound ? 0 : m_bigSize.width();
    strokeTicks(painter, circle, m_bigSize.height(), m_bigRound, {bigOn, big - bigOn}, 0.5 * m_bigSize.width(),
                m_bigColor.resolved(this));

    if (m_textShow) {
        QFont font = painter.font();
        QColor colour = palette().color(QPalette::WindowText);
        if (m_textAttributes) {
            if (m_textAttributes->font) font = *m_textAttributes->font;
            if (m_textAttributes->foreground.isValid()) colour = m_textAttributes->foreground.resolved(this);
        }
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetricsF metrics(font);
        const double k = m_clockwise ? 1 : -1;
        const double textTurn = m_textRotate * std::numbers::pi / 180;
        for (int u = 0; u < 360; u += 10) {
            const QString text = DegreesDialMath::label(u, m_mirror);
            const QSizeF size = metrics.size(Qt::TextSingleLine, text);
            // Moves the label inward by half its extent along the radius, so it clears the ticks:
            // unturned text takes off half its height, text turned by 90 degrees half its width.
            const double radius = side / 2 - tickHeight - std::abs(size.height() * std::cos(textTurn)) / 2
                                  - std::abs(size.width() * std::sin(textTurn)) / 2;
            // Angle 0 is straight up and k picks the side: with no rotation, u = 90 lies right of
            // the centre when clockwise, left otherwise.
            const double theta = (m_rotate + u) * std::numbers::pi / 180;
            painter.save();
            painter.translate(r.center().x() + k * radius * std::sin(theta), r.center().y() - radius * std::cos(theta));
            painter.rotate(m_textRotate + k * (m_rotate + u));
            painter.drawText(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()), Qt::AlignCenter, text);
            painter.restore();
        }
    }
    painter.restore();
}

} // namespace ornivel
