#pragma once

#include <QList>

class QWidget;

namespace ornivel {

// The order Tab walks the controls of a screen: down the screen, and left to right along a row
// (controls whose middles lie within the first one's height share its row), whatever order the
// widgets were made in. Only shown, enabled controls that take the focus by Tab count, and views
// that a tap recogniser makes into controls (a menu row, a card), but not a screen's whole view.
class KeyboardFocus {
public:
    // Enter or Space on the focused widget: a button is pressed, a view with a tap recogniser is
    // tapped in its middle. False when the widget is neither.
    static bool activate(QWidget* focused);
    static bool isTapTarget(const QWidget* widget);
    // Whether the widget is a screen's whole view: the place its controls stand in, never a stop.
    static bool isScreenView(const QWidget* widget);
    // Marks a view as a screen's whole view (a view controller does, as it takes its view).
    static void setScreenView(QWidget* view);
    // A view that holds screens laid over the window (a presentation's layer): a place, never a
    // control, and no row of what it holds.
    static void setHoldsScreens(QWidget* view);
    static bool holdsScreens(const QWidget* widget);
    // The keys held nowhere between two controls (one that went, the next yet to come), the
    // window still active and taking the keys: a screen reader hears of the window or a container
    // that takes them as a focus of its own, and reads it and all down to the next control again.
    static void holdNowhere(QWidget* window);
    // Whether the keys are held nowhere in that active window, or by the window itself.
    static bool heldNowhere(const QWidget* window);
    // A click in the widget's middle, delivered to the child there as a real one would be.
    static void clickMiddle(QWidget* widget);
    // Whether the mouse events now on their way are clickMiddle's, made for a key.
    static bool isClicking();
    // The widget clickMiddle is clicking now, else null.
    static QWidget* clickedForKey();
    // The same from the keyboard: the focus stays on the widget, or, when the click put another
    // cell in its place (a collection drawn anew), on the cell of the same item.
    static void clickKeepingFocus(QWidget* widget);

    // A scope laid over the screen that lets the keyboard through to one control outside it (the
    // control a walkthrough's hole shows): while it is set, Tab walks that control's stops first,
    // then the scope's own, and nothing else. Null clears it.
    static void setPassage(QWidget* scope, QWidget* through);
    static QWidget* passage(const QWidget* scope);
    // Whether the widget is one of the scope's, or inside its passage.
    static bool isWithin(const QWidget* scope, const QWidget* widget);

    static QList<QWidget*> tabOrder(QWidget* scope);
    // The first control of the scope that is no text field (focusing one would start an edit),
    // where a screen or a sheet that just came puts the focus, one of content before one of the
    // places that frame it; null when there is none.
    static QWidget* firstControl(QWidget* scope);
    // A control no screen opens on (a row's Delete): Return there would destroy at once.
    static void setNeverFirst(QWidget* control);
    // A place that frames a screen's content (a navigation bar, its Back among its items): a
    // screen that comes gives the focus to its first control of content, one of these only
    // where it has none.
    static void setFramesContent(QWidget* place);
    // Moves the focus to the next (or previous) control of the scope, round the end; false when
    // the scope has none. A control inside a scroll view is scrolled into sight. From outside the
    // order, the walk starts at from (where a control that went away stood), else at the focus.
    static bool move(QWidget* scope, bool next, QWidget* from = nullptr);
    // Scrolls every scroll view and collection around the widget so that it shows whole.
    static void scrollIntoView(QWidget* target);

    // A view that turns its own pages by Left and Right (a pager not built on a paging collection)
    // takes those keys wherever the focus is in its screen, as a paging collection does; it gets
    // them as key presses of its own.
    static void setPagesByArrowKeys(QWidget* view);
    static QWidget* arrowKeyPager(QWidget* scope);
};

} // namespace ornivel
