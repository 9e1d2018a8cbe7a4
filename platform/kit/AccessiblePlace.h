#pragma once

#include <QAccessibleWidget>

namespace ornivel {

// A place that holds controls as assistive technology sees it: a collection (a list), a view that
// scrolls, or the viewport of one (a text view's too). Tab reads what it holds and never stops on
// the place itself, so it reads as focusable only while it holds the focus (after a click into it).
class AccessiblePlace : public QAccessibleWidget {
public:
    AccessiblePlace(QWidget* widget, QAccessible::Role role);

    QAccessible::State state() const override;
};

} // namespace ornivel
