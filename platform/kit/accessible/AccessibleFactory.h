#pragma once

namespace ornivel {

// Makes the interfaces assistive technology reads the kit's controls through: Qt's own serve its
// widgets; the kit's controls get their own (buttons, tabs, cells, views a tap makes into controls,
// sliders, segmented controls) with a role that says what they are, a name, their state and, for a
// slider, its value. A control's name is its accessible name when it has one (the label an
// icon-only control is given by its screen), else what it shows. A control that takes no touches
// (UserInteraction) reads as disabled and takes no press. Every program that links the kit has it
// installed as its first window is made.
class AccessibleFactory {
public:
    // Installs the factory; later calls do nothing.
    static void install();
};

} // namespace ornivel
