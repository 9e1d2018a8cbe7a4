/*
 * A plain cell widget that holds selected and highlighted flags and a background colour;
 * subclasses or child widgets supply the content.
 */
#include "platform/kit/CollectionViewCell.h"

#include <QPainter>

namespace ornivel {

CollectionViewCell::CollectionViewCell(QWidget* parent) : QWidget(parent) {}

void CollectionViewCell::setSelected(bool selected)
{
    // An unchanged flag causes no repaint, so callers may set it on every update.
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    update();
}

void CollectionViewCell::setBackgroundColor(const Color& color)
{
    m_background = color;
    update();
}

void CollectionViewCell::paintEvent(QPaintEvent*)
{
    if (!m_background.isValid()) return;
    QPainter painter(this);
    painter.fillRect(rect(), m_background.resolved(this));
}

} // namespace ornivel
