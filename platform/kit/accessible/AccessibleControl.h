#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A kit control as assistive technology sees it: a button (a check box when it can be checked), a
// tab of a tab bar, a cell of a collection or table (a list item), a view a tap recogniser makes
// into a button, or a view given a role of its own (a picture, a heading, a progress bar with its
// value); a role given to any of
// them wins. Its name is its accessible name, else its title or what it shows; pressing it does
// what a click does, and nothing while it takes no touches, when it reads as disabled.
class AccessibleControl : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    enum class Kind { Button, Tab, Cell, TapTarget, View };

    AccessibleControl(QWidget* widget, Kind kind);

    Kind kind() const { return m_kind; }

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // A progress bar's value, in percent; it is not set from outside.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

private:
    // A view that closes what lies over the window on a tap (a dim) is no control of its own.
    bool isBackdrop() const;
    bool isSelected() const;
    QAccessible::Role ownRole() const;
    bool isCheckable() const;

    Kind m_kind;
};

} // namespace ornivel
