#pragma once

#include "platform/kit/base/Animation.h"
#include "platform/kit/base/Color.h"

#include <QObject>
#include <QRectF>

class QPainter;
class QWidget;

namespace ornivel {

// The uncrop outline's border and, while a handle is dragged, its grid: evenly spaced lines of
// which the first and last lie on the border. The border always shows; only the lines fade.
// Painted by the canvas widget into the outline's rectangle.
class GridLinesView : public QObject {
    Q_OBJECT
public:
    static constexpr double kFadeDuration = 0.2;

    GridLinesView(int numberOfHorizontalLines, int numberOfVerticalLines, Color gridColor, Color viewBorderColor,
                  double gridLineThickness, double borderThickness, QObject* parent = nullptr);

    int numberOfHorizontalLines() const { return m_horizontal; }
    int numberOfVerticalLines() const { return m_vertical; }
    bool animateGridLinesVisibility = true;
    bool isGridVisible() const { return m_visible; }
    void setGridVisible(bool visible);
    double linesAlpha() const { return m_alpha; }

    // The line rectangles inside rect (horizontal lines first).
    QList<QRectF> lineRects(const QRectF& rect) const;
    void paint(QPainter& painter, const QRectF& rect, const QWidget* appearance) const;

signals:
    void changed();

private:
    int m_horizontal;
    int m_vertical;
    Color m_gridColor;
    Color m_borderColor;
    double m_thickness;
    double m_border;
    bool m_visible = true;
    double m_alpha = 1;
    Animation::Id m_fade = 0;
};

} // namespace ornivel
