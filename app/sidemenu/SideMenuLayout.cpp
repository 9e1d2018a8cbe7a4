/*
 * Computes the panel's and content's frames from sizes alone, keeping no state; contentFrame
 * builds on panelFrame with a translation of 0.
 */
#include "app/sidemenu/SideMenuLayout.h"

#include <cmath>

namespace ornivel {

double SideMenuLayout::offScreenTranslation(double keyWindowWidth, Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? keyWindowWidth : -keyWindowWidth;
}

QRect SideMenuLayout::panelFrame(const QSize& container, double translation, Qt::LayoutDirection direction)
{
    const int width = int(std::lround(container.width() * kPanelWidthMultiplier));
    // For a container 400 wide the panel is 328, so right-to-left it rests at x = 72.
    const int leading = direction == Qt::RightToLeft ? container.width() - width : 0;
    return QRect(leading + int(std::lround(translation)), 0, width, container.height());
}

QRect SideMenuLayout::contentFrame(const QSize& container, const QMargins& containerSafeArea, Qt::LayoutDirection direction)
{
    const QRect panel = panelFrame(container, 0, direction);
    const QRect safe = QRect(QPoint(0, 0), container).marginsRemoved(containerSafeArea);
    const QRect inside = panel.intersected(safe);
    // If the insets leave nothing, the content keeps the panel's width with zero height.
    if (inside.isEmpty()) return QRect(QPoint(0, 0), QSize(panel.width(), 0));
    return inside.translated(-panel.topLeft());
}

} // namespace ornivel
