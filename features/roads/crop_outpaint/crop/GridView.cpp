/*
 * Paints the crop grid as filled rectangles taken from GridGeometry: the outer lines, then the
 * corner marks over them, then the thirds. The setters here store a value and ask for a repaint,
 * and paintEvent reads them all together, so they can be called in any order.
 */
#include "features/roads/crop_outpaint/crop/GridView.h"

#include <QPainter>

namespace ornivel {

GridView::GridView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("gridView"));
    // The overlay covers its parent, so without this it would take the presses meant for the
    // canvas below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void GridView::setFrame(const QRectF& frame)
{
    m_frame = frame;
    update();
}

void GridView::setOuterLinesColor(const Color& color) { m_outerColor = color; update(); }
void GridView::setOuterCornerColor(const Color& color) { m_cornerColor = color; update(); }
void GridView::setGridLinesColor(const Color& color) { m_gridColor = color; update(); }

void GridView::highlightSides(const QList<Side>& sides)
{
    // Widths are stored by position in allSides(), so that order must match the one outerLines()
    // reads.
    const auto& all = GridGeometry::allSides();
    for (std::size_t i = 0; i < all.size(); ++i)
        m_widths[i] = sides.contains(all[i]) ? GridGeometry::kHighlightedLineWidth : GridGeometry::kOuterLineWidth;
    update();
}

void GridView::setOuterLineWidths(const std::array<double, 4>& widths)
{
    m_widths = widths;
    update();
}

void GridView::setGridLinesAlpha(double alpha)
{
    m_linesAlpha = alpha;
    update();
}

void GridView::setOverlayAlpha(double alpha)
{
    m_alpha = alpha;
    update();
}

double GridView::hairline() const
{
    // One device pixel in logical units: 0.5 at a scale of 2.
    const double scale = devicePixelRatioF();
    return scale > 0 ? 1 / scale : 1;
}

void GridView::paintEvent(QPaintEvent*)
{
    if (m_frame.isEmpty() || m_alpha <= 0) return;
    QPainter painter(this);
    painter.setOpacity(m_alpha);
    const QColor outer = m_outerColor.resolved(this);
    for (const QRectF& line : GridGeometry::outerLines(m_frame, m_widths)) painter.fillRect(line, outer);
    const QColor corner = m_cornerColor.resolved(this);
    for (const QRectF& bar : GridGeometry::cornerBars(m_frame)) painter.fillRect(bar, corner);
    if (m_linesAlpha > 0) {
        // setOpacity replaces the earlier value, so the overlay's opacity is multiplied in again:
        // 0.5 and 0.5 give 0.25.
        painter.setOpacity(m_alpha * m_linesAlpha);
        const QColor grid = m_gridColor.resolved(this);
        for (const QRectF& line : GridGeometry::horizontalLines(m_frame, hairline())) painter.fillRect(line, grid);
        for (const QRectF& line : GridGeometry::verticalLines(m_frame, hairline())) painter.fillRect(line, grid);
    }
}

} // namespace ornivel
