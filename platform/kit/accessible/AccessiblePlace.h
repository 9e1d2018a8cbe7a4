#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A place that holds controls as assistive technology sees it: a collection (a list), a view that
// scrolls, or the viewport of one (a text view's too). Tab reads what it holds and never stops on
// the place itself, so it reads as focusable only while it holds the focus (after a click into it).
// A scroll view that holds it (for the arrow keys) reads then as a section named by its screen.
// A list's cells read in the order they are drawn, down then along a line, not in the order they
// were made (cells are reused in any order).
class AccessiblePlace : public QAccessibleWidget {
public:
    AccessiblePlace(QWidget* widget, QAccessible::Role role);

    QAccessible::State state() const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    bool isFocusedScrollView() const;
    QList<QWidget*> drawnChildren() const;
};

} // namespace ornivel
