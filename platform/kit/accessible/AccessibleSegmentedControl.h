#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace ornivel {

class SegmentedControl;

// A segmented control as assistive technology sees it: a group of radio buttons, one per segment,
// the selected one checked. The group's focus is on its selected segment, which is what takes it.
class AccessibleSegmentedControl : public QAccessibleWidget {
public:
    explicit AccessibleSegmentedControl(QWidget* widget);
    ~AccessibleSegmentedControl() override;

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void doAction(const QString& actionName) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    SegmentedControl* control() const;

private:
    mutable QHash<int, QAccessible::Id> m_segments;
};

} // namespace ornivel
