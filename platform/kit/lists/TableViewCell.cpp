/*
 * Paints the selection tint over the base cell and keeps an optional title label, inset by
 * kTextInset on both sides, in step with the cell's size.
 */
#include "platform/kit/lists/TableViewCell.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/base/SystemColors.h"

#include <QPainter>

namespace ornivel {

namespace {
constexpr int kTextInset = 16;
} // namespace

TableViewCell::TableViewCell(QWidget* parent) : CollectionViewCell(parent) {}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

// Made on the first call, so a cell that never asks has no label. It is placed here since no
// resize need follow, and shown explicitly because Qt does not show a child added to a visible
// parent.
Label* TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label(this);
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        m_textLabel->setGeometry(rect().adjusted(kTextInset, 0, -kTextInset, 0));
        m_textLabel->show();
    }
    return m_textLabel;
}

void TableViewCell::resizeEvent(QResizeEvent*)
{
    if (m_textLabel) m_textLabel->setGeometry(rect().adjusted(kTextInset, 0, -kTextInset, 0));
}

void TableViewCell::paintEvent(QPaintEvent* event)
{
    CollectionViewCell::paintEvent(event);
    if (m_selectionStyle == SelectionStyle::None || !(isSelected() || isHighlighted())) return;
    QPainter painter(this);
    painter.fillRect(rect(), SystemColors::cellSelection().resolved(this));
}

} // namespace ornivel
