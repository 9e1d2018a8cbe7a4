/*
 * Passes reads and writes between assistive technology and a Slider, which holds all the state.
 * Reads ask the slider afresh, and the state is overridden while the widget is locked. A write
 * goes through setCurrentValue, which checks that the slider takes presses and then emits the
 * signals itself. The widget must be a Slider, since the cast to it is unchecked.
 */
#include "platform/kit/accessible/AccessibleSlider.h"

#include "platform/kit/views/Slider.h"
#include "platform/kit/input/UserInteraction.h"

namespace ornivel {

AccessibleSlider::AccessibleSlider(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Slider) {}

Slider* AccessibleSlider::slider() const
{
    return static_cast<Slider*>(widget());
}

QString AccessibleSlider::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) return slider()->valueText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleSlider::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (UserInteraction::readsLocked(widget())) {
        s.disabled = true;
        s.focusable = false;
    }
    return s;
}

void AccessibleSlider::doAction(const QString& actionName)
{
    // Qt's own actions (the focus) reach no more than a click does.
    if (!UserInteraction::isCovered(widget())) QAccessibleWidget::doAction(actionName);
}

void* AccessibleSlider::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the value interface's own base within this object; a plain `this` turned into
    // void* would point at the wrong one.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleSlider::currentValue() const
{
    // The number the slider's label shows, where it writes one.
    bool isNumber = false;
    // A label of "50" reads as 50, while "50%" does not parse and gives the slider's value
    // instead.
    const double shown = slider()->valueText().toDouble(&isNumber);
    return isNumber ? shown : double(slider()->value());
}

void AccessibleSlider::setCurrentValue(const QVariant& value)
{
    Slider* s = slider();
    if (!UserInteraction::takesPresses(s)) return;
    const float before = s->value();
    s->setValue(value.toFloat());
    // Compares what the slider ended up with, not what was asked for, so a request that moves
    // nothing emits nothing.
    if (s->value() == before) return;
    // As the user's own change: what a drag or a key reports.
    emit s->valueChanged(s->value());
    emit s->editingFinished(s->value());
}

QVariant AccessibleSlider::maximumValue() const
{
    return double(slider()->maximumValue());
}

QVariant AccessibleSlider::minimumValue() const
{
    return double(slider()->minimumValue());
}

QVariant AccessibleSlider::minimumStepSize() const
{
    return double(slider()->singleStep());
}

} // namespace ornivel
