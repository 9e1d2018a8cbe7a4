#pragma once

class QWidget;

namespace ornivel {

// The arrow keys in a list or a grid whose pages they do not turn: the focus goes from its row (or
// the one control a row only frames) to the row next to it in the arrow's direction, by where the
// items stand, brought into sight when it lies beyond it. A list's Down is its next row, a grid's
// the cell below. A list made whole at once of plain views (a menu's options, a stack of rows)
// marks itself, and the arrows go between its buttons and tap targets the same way.
class ArrowFocus {
public:
    // False when the focus is on no such row, or no row lies that way.
    static bool move(QWidget* focused, int key);
    // The view that holds such a list; what it holds besides (a text field, a slider) keeps its arrows.
    static void markList(QWidget* list);
    static bool isList(const QWidget* widget);
};

} // namespace ornivel
