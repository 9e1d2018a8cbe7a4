#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A kit control as assistive technology sees it: a button (a check box when it can be checked), a
// tab of a tab bar, a cell of a collection or table (a list item), a view a tap recogniser makes
// into a button, or a view given a role of its own (a picture, a heading, a progress bar with its
// percentage as its description: Qt's AT-SPI bridge offers Increase and Decrease on whatever has a
// value, and a bar cannot be moved); a role given to any of
// them wins. Its name is its accessible name, else its title or what it shows; pressing it does
// what a click does, and nothing while it takes no touches, when it reads as disabled.
class AccessibleControl : public QAccessibleWidget {
public:
    enum class Kind { Button, Tab, Cell, TapTarget, View };

    AccessibleControl(QWidget* widget, Kind kind);

    Kind kind() const { return m_kind; }

    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    // A choice's own controls (a style's Favourite) read beside it, right after it in its list,
    // not inside it (ControlContent::besideControls).
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // A view that closes what lies over the window on a tap (a dim) is no control of its own.
    bool isBackdrop() const;
    bool isSelected() const;
    QAccessible::Role ownRole() const;
    bool isCheckable() const;
    QList<QAccessibleInterface*> ownChildren() const;

    Kind m_kind;
};

} // namespace ornivel
