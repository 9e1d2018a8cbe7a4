/*
 * Draws a path in two passes, the fill over the whole path and then the stroke along the part
 * between two fractions of its length. Setters for values that ownValue() and setOwnValue() expose
 * report the changed property through modelChanged(), while the path, fill rule, cap, join, miter
 * limit and dashes only ask for a repaint. Drawing takes colours, width and fractions through the
 * presented values, cuts the path with trimmed() and builds the pen with strokePen().
 */
#include "platform/kit/layers/ShapeLayer.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ornivel {

void ShapeLayer::setPath(const QPainterPath& path)
{
    // A QPainterPath carries its own fill rule, so the layer's rule is saved and put back;
    // otherwise a new path would silently replace what setFillRule() chose.
    const Qt::FillRule rule = m_path.fillRule();
    m_path = path;
    m_path.setFillRule(rule);
    setNeedsDisplay();
}

void ShapeLayer::setFillColor(const Color& color)
{
    m_fill = color;
    modelChanged(LayerProperty::FillColor);
}

void ShapeLayer::setFillRule(Qt::FillRule rule)
{
    m_path.setFillRule(rule);
    setNeedsDisplay();
}

void ShapeLayer::setStrokeColor(const Color& color)
{
    m_stroke = color;
    modelChanged(LayerProperty::StrokeColor);
}

void ShapeLayer::setLineWidth(double width)
{
    m_lineWidth = std::max(0.0, width);
    modelChanged(LayerProperty::LineWidth);
}

void ShapeLayer::setLineCap(LineCap cap)
{
    m_cap = cap;
    setNeedsDisplay();
}

void ShapeLayer::setLineJoin(LineJoin join)
{
    m_join = join;
    setNeedsDisplay();
}

void ShapeLayer::setMiterLimit(double limit)
{
    m_miterLimit = limit;
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPattern(const QList<double>& pattern)
{
    m_dashes = pattern;
    setNeedsDisplay();
}

void ShapeLayer::setLineDashPhase(double phase)
{
    m_dashPhase = phase;
    setNeedsDisplay();
}

void ShapeLayer::setStrokeStart(double fraction)
{
    m_strokeStart = std::clamp(fraction, 0.0, 1.0);
    modelChanged(LayerProperty::StrokeStart);
}

void ShapeLayer::setStrokeEnd(double fraction)
{
    m_strokeEnd = std::clamp(fraction, 0.0, 1.0);
    modelChanged(LayerProperty::StrokeEnd);
}

std::optional<LayerValue> ShapeLayer::ownValue(LayerProperty property) const
{
    switch (property) {
    case LayerProperty::StrokeStart: return m_strokeStart;
    case LayerProperty::StrokeEnd: return m_strokeEnd;
    case LayerProperty::LineWidth: return m_lineWidth;
    // The value has to be one concrete colour, so an unset colour reads as transparent and a set
    // one is resolved for the light style.
    case LayerProperty::FillColor: return m_fill.isValid() ? m_fill.resolved(UserInterfaceStyle::Light) : QColor(Qt::transparent);
    case LayerProperty::StrokeColor:
        return m_stroke.isValid() ? m_stroke.resolved(UserInterfaceStyle::Light) : QColor(Qt::transparent);
    default: return std::nullopt;
    }
}

// Returns true when the property belongs to this layer, even if the value holds the wrong type, in
// which case the field stays as it was. Numbers get the same limits as in the public setters, but
// nothing here asks for a repaint.
bool ShapeLayer::setOwnValue(LayerProperty property, const LayerValue& value)
{
    const double* number = std::get_if<double>(&value);
    const QColor* color = std::get_if<QColor>(&value);
    switch (property) {
    case LayerProperty::StrokeStart: if (number) m_strokeStart = std::clamp(*number, 0.0, 1.0); return true;
    case LayerProperty::StrokeEnd: if (number) m_strokeEnd = std::clamp(*number, 0.0, 1.0); return true;
    case LayerProperty::LineWidth: if (number) m_lineWidth = std::max(0.0, *number); return true;
    case LayerProperty::FillColor: if (color) m_fill = *color; return true;
    case LayerProperty::StrokeColor: if (color) m_stroke = *color; return true;
    default: return false;
    }
}

// Flattens the path to polygons, measures them all, then walks the segments and keeps what lies
// between the two distances. With segments of 60 and 40 and fractions 0.5 and 0.9, the distances
// are 50 and 90: the first segment is kept from 5/6 to its end, the second from its start to 3/4.
QPainterPath ShapeLayer::trimmed(const QPainterPath& path, double start, double end)
{
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    // The full range returns the path untouched, with its curves and closed subpaths; other ranges
    // give open straight segments.
    if (start <= 0 && end >= 1) return path;
    QPainterPath out;
    if (end <= start) return out;
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    double total = 0;
    for (const QPolygonF& poly : polygons)
        for (int i = 1; i < poly.size(); ++i) total += QLineF(poly[i - 1], poly[i]).length();
    // A path without length has nothing to cut by distance.
    if (total <= 0) return out;
    const double from = start * total;
    const double to = end * total;
    double walked = 0;
    for (const QPolygonF& poly : polygons) {
        // Each subpath starts with a move, so that no line joins it to the one before.
        bool drawing = false;
        for (int i = 1; i < poly.size(); ++i) {
            const QLineF segment(poly[i - 1], poly[i]);
            const double length = segment.length();
            const double a = walked;
            const double b = walked + length;
            walked = b;
            // Skipping zero lengths also protects the divisions below.
            if (b < from || a > to || length <= 0) {
                drawing = false;
                continue;
            }
            const QPointF p0 = segment.pointAt(std::max(0.0, (from - a) / length));
            const QPointF p1 = segment.pointAt(std::min(1.0, (to - a) / length));
            // A segment that follows a kept one continues its line, which lets the pen draw a join
            // there instead of two caps.
            if (!drawing) out.moveTo(p0);
            out.lineTo(p1);
            drawing = true;
        }
    }
    return out;
}

// Needs a positive width for dashes to apply; otherwise the pen stays solid.
QPen ShapeLayer::strokePen(const QColor& color, double width) const
{
    QPen pen(color, width);
    pen.setCapStyle(m_cap == LineCap::Round ? Qt::RoundCap : m_cap == LineCap::Square ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(m_join == LineJoin::Round ? Qt::RoundJoin : m_join == LineJoin::Bevel ? Qt::BevelJoin : Qt::MiterJoin);
    pen.setMiterLimit(m_miterLimit);
    if (!m_dashes.isEmpty() && width > 0) {
        // Dash lengths are in points here and in pen widths for Qt; an odd list repeats once.
        QList<qreal> pattern;
        // At width 2 the dashes 4, 2, 6 become 2, 1, 3, and the odd count is then doubled to 2, 1,
        // 3, 2, 1, 3, because Qt expects pairs of dash and gap.
        for (double d : m_dashes) pattern << std::max(0.0, d) / width;
        if (pattern.size() % 2) pattern += pattern;
        bool any = false;
        for (qreal d : pattern) any = any || d > 0;
        // A pattern of nothing but zeros is ignored and the line stays solid.
        if (any) {
            // Qt needs positive lengths; a zero "on" length still draws a cap (a dot).
            for (qreal& d : pattern) d = std::max<qreal>(d, 1e-6);
            pen.setDashPattern(pattern);
            // Qt measures the offset in pen widths too, so a phase of 4 at width 2 becomes 2.
            pen.setDashOffset(m_dashPhase / width);
        }
    }
    return pen;
}

void ShapeLayer::drawContent(QPainter& painter, UserInterfaceStyle style) const
{
    if (m_path.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = presentedColor(LayerProperty::FillColor, m_fill, style);
    if (fill.isValid() && fill.alpha() > 0) painter.fillPath(m_path, fill);
    const QColor stroke = presentedColor(LayerProperty::StrokeColor, m_stroke, style);
    const double width = presentedNumber(LayerProperty::LineWidth);
    if (stroke.isValid() && stroke.alpha() > 0 && width > 0) {
        const QPainterPath part = trimmed(m_path, presentedNumber(LayerProperty::StrokeStart), presentedNumber(LayerProperty::StrokeEnd));
        // The trimmed part is empty when the end does not lie beyond the start, and then no stroke
        // is drawn.
        if (!part.isEmpty()) painter.strokePath(part, strokePen(stroke, width));
    }
    painter.restore();
}

QRectF ShapeLayer::drawnRect() const
{
    // A miter join can reach past half the width, so the miter limit widens the margin: width 1
    // and limit 10 give 0.5 + 5 = 5.5 on every side.
    const double h = m_lineWidth / 2 + (m_join == LineJoin::Miter ? m_lineWidth * m_miterLimit / 2 : 0);
    return m_path.controlPointRect().adjusted(-h, -h, h, h);
}

} // namespace ornivel
