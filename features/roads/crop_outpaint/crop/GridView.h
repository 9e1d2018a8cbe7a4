#pragma once

#include "features/roads/crop_outpaint/geometry/GridGeometry.h"
#include "platform/kit/base/Color.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <array>

namespace ornivel {

// The crop grid drawn over the picture: four outer lines just outside its frame, L-shaped corner
// marks and the thirds. It covers its parent and takes no input; its frame is in the parent's
// coordinates. Lines are painted from GridGeometry.
class GridView : public QWidget {
    Q_OBJECT
public:
    using Edge = GridEdge;
    using Side = GridSide;

    explicit GridView(QWidget* parent = nullptr);

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);

    Color outerLinesColor() const { return m_outerColor; }
    void setOuterLinesColor(const Color& color);
    Color outerCornerColor() const { return m_cornerColor; }
    void setOuterCornerColor(const Color& color);
    Color gridLinesColor() const { return m_gridColor; }
    void setGridLinesColor(const Color& color);
    // Sets the width of the hit bands; the corner marks keep their size.
    double outerCornerLength() const { return m_cornerLength; }
    void setOuterCornerLength(double length) { m_cornerLength = length; }

    Edge edge(const QPointF& point) const { return GridGeometry::edge(point, m_frame, m_cornerLength); }
    bool isOnBorder(const QPointF& point) const { return GridGeometry::isOnBorder(point, m_frame, m_cornerLength); }
    // Thick (2) outer lines on these sides, thin (1) on the others.
    void highlightSides(const QList<Side>& sides);
    void setOuterLineWidths(const std::array<double, 4>& widths);
    const std::array<double, 4>& outerLineWidths() const { return m_widths; }
    void setGridLinesHidden(bool hidden) { setGridLinesAlpha(hidden ? 0 : 1); }
    double gridLinesAlpha() const { return m_linesAlpha; }
    void setGridLinesAlpha(double alpha);
    // The whole overlay's opacity.
    double overlayAlpha() const { return m_alpha; }
    void setOverlayAlpha(double alpha);

    // 1 / the screen's scale.
    double hairline() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_frame;
    Color m_outerColor = QColor(Qt::black);
    Color m_cornerColor = QColor(Qt::black);
    Color m_gridColor = QColor(Qt::black);
    double m_cornerLength = GridGeometry::kDefaultCornerLength;
    std::array<double, 4> m_widths{1, 1, 1, 1};
    double m_linesAlpha = 1;
    double m_alpha = 1;
};

} // namespace ornivel
