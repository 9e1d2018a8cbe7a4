/*
 * Takes mouse and wheel input over its rectangle apart from the hole, and reports presses through
 * tapSwallowed. A new hole or a new size rebuilds the mask.
 */
#include "ui/tips/TipTouchShield.h"

#include <QMouseEvent>
#include <QRegion>
#include <QWheelEvent>

namespace ornivel {

TipTouchShield::TipTouchShield(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tipTouchShield"));
}

void TipTouchShield::setHole(const QPainterPath& hole)
{
    m_hole = hole;
    updateMask();
}

void TipTouchShield::updateMask()
{
    QRegion region(rect());
    // An empty path leaves the full rectangle covered; otherwise the outline is rounded to whole
    // pixels.
    if (!m_hole.isEmpty()) region -= QRegion(m_hole.toFillPolygon().toPolygon());
    setMask(region);
}

void TipTouchShield::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void TipTouchShield::mousePressEvent(QMouseEvent* event)
{
    // An ignored mouse event would travel on to the parent widget, so each handler accepts its
    // own.
    event->accept();
    emit tapSwallowed(event->position());
}

void TipTouchShield::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void TipTouchShield::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void TipTouchShield::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void TipTouchShield::wheelEvent(QWheelEvent* event) { event->accept(); }

} // namespace ornivel
