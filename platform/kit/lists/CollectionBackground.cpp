/*
 * Keeps one optional view stretched over the viewport at the bottom of the stacking order, and
 * fills the viewport with a colour when one is set.
 */
#include "platform/kit/lists/CollectionBackground.h"

#include <QAbstractScrollArea>
#include <QPainter>

namespace ornivel {

void CollectionBackground::setView(QWidget* view)
{
    if (view == m_view) return;
    // The previous view is destroyed here, so callers must not keep pointers to it; passing null
    // just removes it.
    delete m_view;
    m_view = view;
    if (view) {
        view->setParent(m_area.viewport());
        view->lower();
        view->show();
        place();
    }
}

void CollectionBackground::place()
{
    if (!m_view) return;
    m_view->setGeometry(m_area.viewport()->rect());
    m_view->lower();
}

void CollectionBackground::setColor(const Color& color)
{
    m_color = color;
    m_area.viewport()->update();
}

// Qt lets a widget be painted only during its own paint event, so this belongs inside the
// viewport's.
void CollectionBackground::paint()
{
    if (!m_color.isValid()) return;
    QPainter painter(m_area.viewport());
    painter.fillRect(m_area.viewport()->rect(), m_color.resolved(&m_area));
}

} // namespace ornivel
