#pragma once

class QWidget;

namespace ornivel {

// The arrow keys in a list or a grid whose pages they do not turn: the focus goes from its row (or
// the one control a row only frames) to the row next to it in the arrow's direction, by where the
// items stand, brought into sight when it lies beyond it. A list's Down is its next row, a grid's
// the cell below.
class ArrowFocus {
public:
    // False when the focus is on no such row, or no row lies that way.
    static bool move(QWidget* focused, int key);
};

} // namespace ornivel
