/*
 * Draws the crop outline's border and its fading grid lines. setGridVisible() moves a shared
 * opacity towards 0 or 1 and emits changed() at each step; paint() then draws the lines with that
 * opacity and the border at full strength.
 */
#include "features/roads/crop_outpaint/uncrop/GridLinesView.h"

#include <QPainter>
#include <QWidget>

namespace ornivel {

GridLinesView::GridLinesView(int horizontal, int vertical, Color gridColor, Color borderColor, double thickness,
                             double border, QObject* parent)
    : QObject(parent)
    , m_horizontal(horizontal)
    , m_vertical(vertical)
    , m_gridColor(std::move(gridColor))
    , m_borderColor(std::move(borderColor))
    , m_thickness(thickness)
    , m_border(border)
{
}

void GridLinesView::setGridVisible(bool visible)
{
    if (visible == m_visible) return;
    m_visible = visible;
    if (m_fade) Animation::cancel(m_fade);
    // Starting from the current opacity avoids a jump when a fade is reversed halfway: shown again
    // at 0.4, the lines go from 0.4 to 1.
    const double from = m_alpha;
    const double to = visible ? 1 : 0;
    if (!animateGridLinesVisibility) {
        m_alpha = to;
        emit changed();
        return;
    }
    m_fade = Animation::run(kFadeDuration, 0, AnimationCurve::Linear, [this, from, to](double p) {
        m_alpha = from + (to - from) * p;
        emit changed();
    }, [this](bool) { m_fade = 0; }, this);
}

QList<QRectF> GridLinesView::lineRects(const QRectF& r) const
{
    // Equal spacing with the first and last line on the border, as a stack of equal gaps puts them.
    QList<QRectF> lines;
    for (int i = 0; i < m_horizontal; ++i) {
        // With four lines, thickness 1 and height 301, the tops lie at 0, 100, 200 and 300 below
        // the top edge. A single line sits at the top, which also avoids dividing by zero.
        const double y = m_horizontal > 1 ? r.top() + (r.height() - m_thickness) * i / (m_horizontal - 1) : r.top();
        lines << QRectF(r.left(), y, r.width(), m_thickness);
    }
    for (int i = 0; i < m_vertical; ++i) {
        const double x = m_vertical > 1 ? r.left() + (r.width() - m_thickness) * i / (m_vertical - 1) : r.left();
        lines << QRectF(x, r.top(), m_thickness, r.height());
    }
    return lines;
}

void GridLinesView::paint(QPainter& painter, const QRectF& r, const QWidget* appearance) const
{
    if (r.isEmpty()) return;
    painter.save();
    if (m_alpha > 0) {
        painter.setOpacity(m_alpha);
        const QColor line = m_gridColor.resolved(appearance);
        for (const QRectF& rect : lineRects(r)) painter.fillRect(rect, line);
        // Back to full opacity, or the border would fade with the lines.
        painter.setOpacity(1);
    }
    QPen pen(m_borderColor.resolved(appearance), m_border);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half its width keeps the whole stroke inside
    // the rectangle.
    painter.drawRect(r.adjusted(m_border / 2, m_border / 2, -m_border / 2, -m_border / 2));
    painter.restore();
}

} // namespace ornivel
