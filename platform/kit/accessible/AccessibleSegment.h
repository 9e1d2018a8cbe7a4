/*
 * Declares an accessible object for something that is no QObject: it has no children, takes no
 * text and keeps no state beyond which control and which position it stands for. Whoever makes one
 * has to register it with QAccessible and delete it by its id.
 */
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace ornivel {

class SegmentedControl;

// One segment of a segmented control: a radio button named by its title, checked while selected.
// Pressing it selects it as a click does.
class AccessibleSegment : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleSegment(SegmentedControl* control, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null when the control is destroyed, which lets isValid() answer after that.
    QPointer<SegmentedControl> m_control;
    // A position, not a title: retitling segment 1 changes what the same object reads.
    int m_index;
};

} // namespace ornivel
