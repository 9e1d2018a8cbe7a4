#include "platform/kit/AccessiblePlace.h"

#include <QApplication>
#include <QWidget>

namespace ornivel {

AccessiblePlace::AccessiblePlace(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QAccessible::State AccessiblePlace::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // A scroll view's viewport shares its focus; only the view that holds it reads as focused.
    s.focused = QApplication::focusWidget() == widget();
    s.focusable = s.focused;
    return s;
}

} // namespace ornivel
