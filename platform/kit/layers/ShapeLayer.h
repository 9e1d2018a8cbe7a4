#pragma once

#include "platform/kit/layers/Layer.h"

#include <QList>
#include <QPainterPath>

namespace ornivel {

// A layer that draws a path: filled (black unless changed; no colour leaves it unfilled), then
// stroked when it has a stroke colour, with line cap and join, a dash pattern in points starting
// at the dash phase, and only the part of the path between strokeStart and strokeEnd (fractions of
// its length; the fill always takes the whole path).
class ShapeLayer : public Layer {
public:
    enum class LineCap { Butt, Round, Square };
    enum class LineJoin { Miter, Round, Bevel };

    QPainterPath path() const { return m_path; }
    void setPath(const QPainterPath& path);
    Color fillColor() const { return m_fill; }
    void setFillColor(const Color& color);
    Qt::FillRule fillRule() const { return m_path.fillRule(); }
    void setFillRule(Qt::FillRule rule);
    Color strokeColor() const { return m_stroke; }
    void setStrokeColor(const Color& color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    LineCap lineCap() const { return m_cap; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return m_join; }
    void setLineJoin(LineJoin join);
    double miterLimit() const { return m_miterLimit; }
    void setMiterLimit(double limit);
    QList<double> lineDashPattern() const { return m_dashes; }
    void setLineDashPattern(const QList<double>& pattern);
    double lineDashPhase() const { return m_dashPhase; }
    void setLineDashPhase(double phase);
    double strokeStart() const { return m_strokeStart; }
    void setStrokeStart(double fraction);
    double strokeEnd() const { return m_strokeEnd; }
    void setStrokeEnd(double fraction);

    // The part of a path between two fractions of its length, as straight segments.
    static QPainterPath trimmed(const QPainterPath& path, double start, double end);
    // The pen a stroke of this width, cap, join and dashes is drawn with.
    QPen strokePen(const QColor& color, double width) const;

protected:
    void drawContent(QPainter& painter, UserInterfaceStyle style) const override;
    QRectF drawnRect() const override;
    std::optional<LayerValue> ownValue(LayerProperty property) const override;
    bool setOwnValue(LayerProperty property, const LayerValue& value) override;

private:
    QPainterPath m_path;
    Color m_fill = Color(Qt::black);
    Color m_stroke;
    double m_lineWidth = 1;
    LineCap m_cap = LineCap::Butt;
    LineJoin m_join = LineJoin::Miter;
    double m_miterLimit = 10;
    QList<double> m_dashes;
    double m_dashPhase = 0;
    double m_strokeStart = 0;
    double m_strokeEnd = 1;
};

} // namespace ornivel
