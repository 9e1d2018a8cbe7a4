#include "platform/kit/lists/CollectionViewCell.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/focus/KeyboardFocus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace ornivel {

CollectionViewCell::CollectionViewCell(QWidget* parent) : QWidget(parent)
{
    FocusRows::markRow(this);
}

void CollectionViewCell::setSelected(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    Accessibility::selectionChanged(this);
    update();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted) return;
    m_highlighted = highlighted;
    update();
}

void CollectionViewCell::setAccessibleName(const QString& name)
{
    Accessibility::setName(this, name);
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

void CollectionViewCell::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A key that a focused control inside the cell left goes on to the window, which presses that
    // control, not what lies in the cell's middle.
    const QWidget* focused = QApplication::focusWidget();
    const bool fromInside = focused && focused != this && isAncestorOf(focused);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier
        && !fromInside) {
        // What a click in its middle does: the control there takes it, else the cell is selected.
        KeyboardFocus::clickKeepingFocus(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ornivel
