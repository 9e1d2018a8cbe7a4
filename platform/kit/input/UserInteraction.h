#pragma once

class QEvent;
class QObject;
class QWidget;

namespace ornivel {

// Whether a view takes touches, as a view with user interaction enabled does on the phone. A view
// made transparent to the mouse (Qt::WA_TransparentForMouseEvents) lets every touch through to
// what lies beneath, and so does everything inside it; a hidden or disabled view takes none
// either. A view that takes no touches takes no key, shortcut or focus: a lock put on a button
// holds for the keyboard as it does for the mouse.
class UserInteraction {
public:
    // Neither the view nor any view around it (up to its window) lets touches through, nor is
    // faded out to nothing: what cannot be seen cannot be pressed either.
    static bool isEnabled(const QWidget* view);
    // Faded out to nothing (by an opacity effect or its own paint opacity), itself or around it.
    static bool isFadedOut(const QWidget* view);
    // Shown, enabled, and isEnabled().
    static bool takesTouches(const QWidget* view);
    // Another view lies over the whole of what holds this one and over its middle, where a click
    // would land on that view instead (a presentation on its way in or out, a sheet's backdrop, a
    // dialog, an overlay laid over the window). A cover's hole is what its input mask leaves out,
    // and the control it shows through (setShownThrough) is not covered by it.
    static bool isCovered(const QWidget* view);
    // What a press by any path needs: takesTouches() and not covered.
    static bool takesPresses(const QWidget* view);
    // Read by assistive technology as disabled: letting touches through, faded out, or covered.
    static bool readsLocked(const QWidget* view) { return !isEnabled(view) || isCovered(view); }
    // The control an overlay shows through its hole, which stays pressable under it; null for none.
    static void setShownThrough(QWidget* cover, QWidget* control);
    static QWidget* shownThrough(const QWidget* cover);
    // Locks the view (and what it holds) or lets it go, and tells assistive technology, which
    // reads a locked view as disabled.
    static void setEnabled(QWidget* view, bool enabled);

    // For the window's filter of the application's events: whether the event stops at this view of
    // that window. A key on its way from the focused view up to its window passes over every view
    // that takes no presses, as if that view were not there (the event is left ignored, so it goes
    // on to the view around it); a shortcut or the keyboard's context menu does not reach such a
    // view. Any other event, or a view of another window, is left alone at the cost of a switch.
    static bool holdsBack(QObject* watched, QEvent* event, const QWidget* window);
};

} // namespace ornivel
