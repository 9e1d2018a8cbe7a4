/*
 * Lays a content widget out over the whole card, paints the background behind it and cuts the top
 * corners with a widget mask. The view's size and m_radius together decide the mask, so a resize
 * and a new radius both end in updateMask().
 */
#include "platform/kit/controllers/SheetView.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/controllers/SheetGeometry.h"
#include "platform/kit/controllers/SheetGrabber.h"

#include <QPainter>
#include <QPainterPath>

namespace ornivel {

SheetView::SheetView(QWidget* parent) : QWidget(parent), m_grabber(new SheetGrabber(this))
{
    setObjectName(QStringLiteral("sheetView"));
    m_grabber->hide();
}

void SheetView::setContent(QWidget* content)
{
    m_content = content;
    if (!content) return;
    content->setParent(this);
    content->setGeometry(rect());
    content->show();
    // A newly parented widget is stacked above its siblings, so without this the content would
    // cover the grabber.
    m_grabber->raise();
}

QWidget* SheetView::takeContent()
{
    QWidget* content = m_content;
    m_content = nullptr;
    return content;
}

void SheetView::setCornerRadius(double radius)
{
    m_radius = std::max(0.0, radius);
    updateMask();
}

void SheetView::setGrabberVisible(bool visible)
{
    m_grabber->setVisible(visible);
    m_grabber->raise();
}

void SheetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Appearance::palette(Appearance::styleOf(this)).color(QPalette::Window));
}

void SheetView::resizeEvent(QResizeEvent*)
{
    if (m_content) m_content->setGeometry(rect());
    const double hitWidth = std::min<double>(width(), 160.0);
    m_grabber->setGeometry(QRectF((width() - hitWidth) / 2.0, 0, hitWidth, SheetGeometry::kGrabberHitHeight).toRect());
    updateMask();
}

void SheetView::updateMask()
{
    if (m_radius <= 0 || width() <= 0 || height() <= 0) {
        clearMask();
        return;
    }
    // Only the top corners are rounded: the card continues below the window's bottom edge.
    QPainterPath path;
    // The path runs one radius past the bottom edge, so the lower curves are cut off: at height
    // 400 and radius 12 they lie between 400 and 412.
    path.addRoundedRect(QRectF(0, 0, width(), height() + m_radius), m_radius, m_radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()) & QRegion(rect()));
}

} // namespace ornivel
