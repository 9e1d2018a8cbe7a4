#pragma once

#include <QAccessibleWidget>

namespace ornivel {

class Slider;

// A kit slider as assistive technology sees it: a slider with its value, range and step; a value
// set through it is taken as the user's own.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSlider(QWidget* widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void doAction(const QString& actionName) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    Slider* slider() const;
};

} // namespace ornivel
