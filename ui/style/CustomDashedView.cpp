/*
 * Draws a dashed outline as a shape layer on the view's front layer. Each setter stores its value
 * and calls layoutSubviews, as a resize does, and that builds a new layer from all the stored
 * fields. Setting several properties in a row therefore rebuilds the border once for each.
 */
#include "ui/style/CustomDashedView.h"

#include "platform/kit/base/CornerRadii.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/ViewStyling.h"

namespace ornivel {

CustomDashedView::CustomDashedView(QWidget* parent) : QWidget(parent)
{
    LayerHost::of(this);
}

void CustomDashedView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    ViewStyling::setRoundRadius(this, radius);
    LayerHost& host = LayerHost::of(this);
    host.backLayer().setMasksToBounds(radius > 0);
    host.frontLayer().setMasksToBounds(radius > 0);
    layoutSubviews();
}

void CustomDashedView::setDashWidth(double width)
{
    m_dashWidth = width;
    layoutSubviews();
}

void CustomDashedView::setDashColor(const Color& color)
{
    m_dashColor = color;
    layoutSubviews();
}

void CustomDashedView::setDashLength(double length)
{
    m_dashLength = length;
    layoutSubviews();
}

void CustomDashedView::setBetweenDashesSpace(double space)
{
    m_betweenDashesSpace = space;
    layoutSubviews();
}

void CustomDashedView::layoutSubviews()
{
    // The old border has to leave the front layer before m_dashBorder is overwritten; otherwise
    // each pass would add one more outline on top of the last.
    if (m_dashBorder) m_dashBorder->removeFromSuperlayer();
    auto border = std::make_shared<ShapeLayer>();
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    border->setLineWidth(m_dashWidth);
    border->setStrokeColor(m_dashColor);
    // The pattern alternates dash and gap: a length of 6 with a space of 3 repeats every 9 units.
    border->setLineDashPattern({m_dashLength, m_betweenDashesSpace});
    border->setFrame(bounds);
    border->setFillColor(Color());
    QPainterPath path;
    if (m_cornerRadius > 0) path = CornerRadii::uniform(m_cornerRadius).path(bounds);
    else path.addRect(bounds);
    border->setPath(path);
    LayerHost::of(this).frontLayer().addSublayer(border);
    m_dashBorder = std::move(border);
}

void CustomDashedView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

} // namespace ornivel
