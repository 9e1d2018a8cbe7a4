/*
 * Paints the sheet's bar and reports a left-button drag as the distance from the press, first
 * through dragMoved() and on release through dragEnded(). Each offset is the total since the
 * press, not a step since the last event.
 */
#include "platform/kit/controllers/SheetGrabber.h"

#include "platform/kit/controllers/SheetGeometry.h"
#include "platform/kit/base/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace ornivel {

SheetGrabber::SheetGrabber(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sheetGrabber"));
    setCursor(Qt::OpenHandCursor);
}

void SheetGrabber::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColors::sheetGrabber().resolved(this));
    QRectF bar = SheetGeometry::grabberFrame(width());
    painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
}

void SheetGrabber::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    m_dragging = true;
    // Global coordinates, because the handle moves along with the sheet and a local position would
    // shift under the pointer.
    m_startY = event->globalPosition().y();
    event->accept();
}

void SheetGrabber::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) return QWidget::mouseMoveEvent(event);
    emit dragMoved(event->globalPosition().y() - m_startY);
    event->accept();
}

void SheetGrabber::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button in mid-drag does not end the drag.
    if (!m_dragging || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    m_dragging = false;
    emit dragEnded(event->globalPosition().y() - m_startY);
    event->accept();
}

} // namespace ornivel
