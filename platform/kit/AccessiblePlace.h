#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A place that holds controls as assistive technology sees it: a collection (a list) or a view
// that scrolls. Tab reads what it holds and never stops on the place itself, so it reads as
// focusable only while it holds the focus (after a click into it).
class AccessiblePlace : public QAccessibleWidget {
public:
    AccessiblePlace(QWidget* widget, QAccessible::Role role);

    QAccessible::State state() const override;
};

} // namespace ornivel
