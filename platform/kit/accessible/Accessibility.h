#pragma once

#include <optional>

class QString;
class QWidget;

namespace ornivel {

// What assistive technology reads of the kit's controls. Qt's own interfaces serve its widgets;
// the kit's controls get interfaces of their own (buttons, tabs, cells, views a tap makes into
// controls, sliders, segmented controls) with a role that says what they are, a name, their state
// and, for a slider, its value. A control's name is its accessible name when it has one (the label
// an icon-only control is given by its screen), else what it shows. A control that takes no
// touches (UserInteraction) reads as disabled and takes no press.
class Accessibility {
public:
    // What a view is when its class alone does not tell: a picture, a heading, a control that
    // draws its own look of a check box, a toggle, one choice among several or a page tab, a
    // canvas the keyboard paints or moves things on, a dialog laid over the window (named by its
    // heading, its accessible description read as it opens), or a notice read as it shows (a
    // walkthrough's bubble), or a group that names the choices inside it (a screen reader reads its
    // name as the focus enters it: "Image format", "Aspect Ratio"), or a bar that draws how far
    // something has gone (`setProgress`).
    enum class Role { Automatic, Image, Heading, CheckBox, ToggleButton, RadioButton, PageTab, Canvas, Dialog, Notification, Group, ProgressBar };

    // Installs the kit's interface factory; later calls do nothing.
    static void install();
    // A view that has just become a control (a tap was added to it): an interface made for it
    // before, while it was a plain view, is made anew.
    static void becameControl(QWidget* view);
    // The texts shown inside a control, in reading order, that belong to no control nested in it.
    static QString contentName(const QWidget* control);
    // A cell that is only the frame of a control (no name and no text of its own around one, a
    // sample's picture, an upload button; or one control that covers it, a result picture that
    // opens full screen): what it holds is the control, read and pressed, and the cell is no stop.
    static bool isHollow(const QWidget* cell);
    // The control a cell only frames, whatever share of it the control covers (a picture fitted
    // into its page): the cell is hollow while the control is inside it.
    static void setFramedControl(QWidget* cell, QWidget* control);

    static void setRole(QWidget* view, Role role);
    static Role role(const QWidget* view);
    // The selected or checked look a view draws itself, as it reads; a button's or a cell's own
    // state serves where none is given. A choice (a radio button) drawn as selected reads as
    // checked too.
    static void setSelected(QWidget* view, bool selected);
    static std::optional<bool> selected(const QWidget* view);
    static void setChecked(QWidget* view, bool checked);
    static std::optional<bool> checked(const QWidget* view);
    // A bar that draws a fraction done (0 to 1, pinned) reads as a progress bar at that value, in
    // percent.
    static void setProgress(QWidget* view, double fraction);
    static std::optional<double> progress(const QWidget* view);
    // Tells assistive technology that what the view takes has changed (it was locked or let go).
    static void interactionChanged(QWidget* view);
    // Has a notice that stays on show read again (a bubble that moved on to its next step).
    static void announce(QWidget* view);
    // A text field that no screen names is named by its placeholder, as it reads on screen; a
    // name the screen gives stays.
    static void nameByPlaceholder(QWidget* field, const QString& placeholder);
};

} // namespace ornivel
