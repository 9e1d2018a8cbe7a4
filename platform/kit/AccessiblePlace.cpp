#include "platform/kit/AccessiblePlace.h"

#include <QWidget>

namespace ornivel {

AccessiblePlace::AccessiblePlace(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QAccessible::State AccessiblePlace::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = widget()->hasFocus();
    return s;
}

} // namespace ornivel
