#pragma once

#include <optional>

class QString;
class QWidget;

namespace ornivel {

// What a view says of itself to assistive technology where its class alone does not tell: its
// role, the state it draws, how far it has gone, and changes to tell as they come. The interfaces
// that read these (AccessibleFactory and the Accessible* classes) stand above every control; this
// is what the controls themselves set, so that any of them can.
class Accessibility {
public:
    // What a view is when its class alone does not tell: a picture, a heading, a control that
    // draws its own look of a check box, a toggle, one choice among several or a page tab, a
    // canvas the keyboard paints or moves things on, a dialog laid over the window (named by its
    // heading, its accessible description read as it opens), or a notice read as it shows (a
    // walkthrough's bubble), or a group that names the choices inside it (a screen reader reads its
    // name as the focus enters it: "Image format", "Aspect Ratio"), or a bar that draws how far
    // something has gone (`setProgress`), or a dialog's message (an alert's text under its title),
    // read as the description of the dialog around it and not again as a text of its own.
    enum class Role { Automatic, Image, Heading, CheckBox, ToggleButton, RadioButton, PageTab, Canvas, Dialog, Notification, Group, ProgressBar, Message };

    // A view that has just become a control (a tap was added to it): an interface made for it
    // before, while it was a plain view, is made anew by the interfaces' maker, which tells how
    // (`setRemaker`) as it is installed.
    static void becameControl(QWidget* view);
    using Remaker = void (*)(QWidget* view);
    static void setRemaker(Remaker remaker);
    // Puts the interfaces in place; a window does as it is made, once the application's own
    // interfaces are, so that the kit's come first. The maker tells how as the program starts.
    static void installInterfaces();
    using Installer = void (*)();
    static void setInstaller(Installer installer);

    static void setRole(QWidget* view, Role role);
    static Role role(const QWidget* view);
    // The selected or checked look a view draws itself, as it reads; a button's or a cell's own
    // state serves where none is given. A choice (a radio button) drawn as selected reads as
    // checked too.
    static void setSelected(QWidget* view, bool selected);
    static std::optional<bool> selected(const QWidget* view);
    // Tells assistive technology that the selection a view's class draws changed (a cell or a
    // button chosen), as setSelected does of its own.
    static void selectionChanged(QWidget* view);
    static void setChecked(QWidget* view, bool checked);
    static std::optional<bool> checked(const QWidget* view);
    // A control that opens and closes something below it (a row that shows its description) reads
    // as expandable, expanded or collapsed as given.
    static void setExpanded(QWidget* view, bool expanded);
    static std::optional<bool> expanded(const QWidget* view);
    // A bar that draws a fraction done (0 to 1, pinned) reads as a progress bar described by that
    // value in percent, which nothing outside can set.
    static void setProgress(QWidget* view, double fraction);
    static std::optional<double> progress(const QWidget* view);
    // Tells assistive technology that what the view takes has changed (it was locked or let go).
    static void interactionChanged(QWidget* view);
    // Names a view as a reader hears it: the same name again is no change, and a view off show
    // (a cell in its pool, or hidden for a reload) is renamed unheard, its name read as it shows.
    static void setName(QWidget* view, const QString& name);
    // Has a notice that stays on show read again (a bubble that moved on to its next step), with
    // the text it has now: a reader keeps a name until told it changed, hidden or not.
    static void announce(QWidget* view);
    // Has a text read as a notice wherever the reader's focus is (a result that has come), from
    // an unseen notice inside the view given, which must be on show.
    static void announceText(QWidget* within, const QString& text);
    // A text field that no screen names is named by its placeholder, as it reads on screen; a
    // name the screen gives stays.
    static void nameByPlaceholder(QWidget* field, const QString& placeholder);
    // A text on show that belongs to a control it does not lie inside (a text field's hint, a
    // list's heading) reads as a label for it, never as a text loose on its screen; a text inside
    // a control (a card's subtitle) belongs to that control without being told.
    static void setLabelFor(QWidget* text, QWidget* control);
    static QWidget* labelFor(const QWidget* text);
};

} // namespace ornivel
