#pragma once

#include <QList>

class QWidget;

namespace ornivel {

// The order Tab walks the controls of a screen: down the screen, and left to right along a row
// (controls whose middles lie within the first one's height share its row), whatever order the
// widgets were made in. Only shown, enabled controls that take the focus by Tab count.
class KeyboardFocus {
public:
    static QList<QWidget*> tabOrder(QWidget* scope);
    // Moves the focus to the next (or previous) control of the scope, round the end; false when
    // the scope has none. A control inside a scroll view is scrolled into sight.
    static bool move(QWidget* scope, bool next);
};

} // namespace ornivel
