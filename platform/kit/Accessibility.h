#pragma once

class QString;
class QWidget;

namespace ornivel {

// What assistive technology reads of the kit's controls. Qt's own interfaces serve its widgets;
// the kit's controls get interfaces of their own (buttons, tabs, cells, views a tap makes into
// controls, sliders, segmented controls) with a role that says what they are, a name, their state
// and, for a slider, its value. A control's name is its accessible name when it has one (the label
// an icon-only control is given by its screen), else what it shows.
class Accessibility {
public:
    // Installs the kit's interface factory; later calls do nothing.
    static void install();
    // A view that has just become a control (a tap was added to it): an interface made for it
    // before, while it was a plain view, is made anew.
    static void becameControl(QWidget* view);
    // The texts shown inside a control, in reading order, that belong to no control nested in it.
    static QString contentName(const QWidget* control);
};

} // namespace ornivel
