/*
 * Keeps a gradient layer at the bottom of the view's layer and refits it on each resize. The
 * public frame fields are read only while the frame is computed, so call updateGradientFrame after
 * changing one, or the old frame stays until the next resize.
 */
#include "ui/style/GradientView.h"

namespace ornivel {

GradientView::GradientView(const QList<Color>& colors, const QList<double>& locations, QWidget* parent)
    : LayerView(parent), m_gradient(std::make_shared<GradientLayer>())
{
    m_gradient->setLocations({0.25, 0.5, 0.75});
    m_gradient->setColors(colors);
    m_gradient->setLocations(locations);
    layer().insertSublayer(m_gradient, 0);
    resize(0, 0);
    updateGradientFrame();
}

QRectF GradientView::gradientFrame(const QSizeF& bounds) const
{
    const double w = bounds.width();
    const double h = bounds.height();
    const double width = shouldSetEnlargedFrame ? w * widthIncrementPercent / 100 : w;
    const double height = shouldSetEnlargedFrame ? h * heightIncrementPercent / 100 : h;
    // The percentages are of the whole side, so 100 leaves it as it is. A 100 x 50 view at 200
    // percent width and 300 percent height gets 200 x 150, and centring moves the origin to (-50,
    // -50).
    const QPointF origin = shouldCenterGradient ? QPointF((width - w) * -0.5, (height - h) * -0.5) : QPointF(0, 0);
    return QRectF(origin, QSizeF(width, height));
}

void GradientView::updateGradientFrame()
{
    m_gradient->setFrame(gradientFrame(QSizeF(size())));
}

void GradientView::resizeEvent(QResizeEvent* event)
{
    LayerView::resizeEvent(event);
    updateGradientFrame();
}

} // namespace ornivel
