#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A text on show as assistive technology reads it. A text that belongs to a control reads as a
// label for it: one inside the control (a card's subtitle, a button's title) or one given to it
// (`Accessibility::setLabelFor`: a text field's hint, a list's heading). A screen reader reads
// the texts on a screen that belong to nothing as part of the screen each time the focus enters
// it; these it leaves to their control, whose own name already says them.
class AccessibleText : public QAccessibleWidget {
public:
    explicit AccessibleText(QWidget* widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;

    // The control a view is or lies inside, below within: a button, a card the keyboard presses,
    // a list's cell.
    static QWidget* owningControl(const QWidget* view, const QWidget* within = nullptr);
};

} // namespace ornivel
