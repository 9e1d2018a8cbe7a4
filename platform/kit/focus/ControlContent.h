#pragma once

#include <QList>

class QString;
class QWidget;

namespace ornivel {

// What a control holds: the texts it shows of its own, and whether it is only the frame of a
// control inside it. Tab passes a frame by for what it frames, and assistive technology reads the
// texts as the control's name where it has none.
class ControlContent {
public:
    // The texts shown inside a control, in reading order, that belong to no control nested in it.
    static QString contentName(const QWidget* control);
    // A cell that is only the frame of a control (no name and no text of its own around one, a
    // sample's picture, an upload button; or one control that covers it, a result picture that
    // opens full screen): what it holds is the control, read and pressed, and the cell is no stop.
    static bool isHollow(const QWidget* cell);
    // The control a cell only frames, whatever share of it the control covers (a picture fitted
    // into its page): the cell is hollow while the control is inside it.
    static void setFramedControl(QWidget* cell, QWidget* control);
    // The controls of their own that a choice (a view reading as a radio button or a check box)
    // holds as its direct children, a style's Favourite: read beside the choice, right after it,
    // for a choice that holds a control reads as a state with no name before the control.
    static QList<QWidget*> besideControls(const QWidget* choice);
};

} // namespace ornivel
