#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A kit control as assistive technology sees it: a button (a toggle when it can be checked), a tab
// of a tab bar, a cell of a collection or table (a list item), or a view a tap recogniser makes
// into a button. Its name is its accessible name, else its title or what it shows; pressing it does
// what a click does.
class AccessibleControl : public QAccessibleWidget {
public:
    enum class Kind { Button, Tab, Cell, TapTarget };

    AccessibleControl(QWidget* widget, Kind kind);

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    // A view that closes what lies over the window on a tap (a dim) is no control of its own.
    bool isBackdrop() const;
    bool isSelected() const;

    Kind m_kind;
};

} // namespace ornivel
