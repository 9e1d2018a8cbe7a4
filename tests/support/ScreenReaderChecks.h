#pragma once

#include "tests/support/ScreenReaderTree.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class QWidget;

namespace ornivel::test {

// A state a control must read with, as its model has it (a choice selected, a switch on, a
// control locked); what is not given is not asked.
struct ExpectedState {
    QPointer<QWidget> control;
    QString what; // for the failure message: "style Anime", "Generate"
    std::optional<bool> selected;
    std::optional<bool> checked;
    std::optional<bool> enabled;

    static ExpectedState selection(QWidget* control, const QString& what, bool on) { return {control, what, on, {}, {}}; }
    static ExpectedState check(QWidget* control, const QString& what, bool on) { return {control, what, {}, on, {}}; }
    static ExpectedState lock(QWidget* control, const QString& what, bool enabled) { return {control, what, {}, {}, enabled}; }
};

// What a screen reader's user cannot tell, found in what the reader read (ScreenReaderTree). Each
// problem is one line naming the object as it reads.
class ScreenReaderChecks {
public:
    // The controls in the subtree at scope (the whole tree for -1) that read without a name, or
    // with a role that says nothing (a filler, a panel, an unknown object that takes the focus or
    // an action). A control is what takes the focus, offers an action, or has a control's role.
    static QStringList unnamedOrBare(const ScreenReaderTree& tree, int scope = -1);
    // The controls in the subtree at scope that read as checked or offer to toggle with a role
    // a screen reader tells no checked state of (a push button, a list item): it says nothing
    // of what the control shows.
    static QStringList checkedWithoutRole(const ScreenReaderTree& tree, int scope = -1);
    // Every overlay on show (bottom to top) reads as a dialog or an alert, and the focus is inside
    // the top one (or on the one control the top one lets through, when it lets one through).
    static QStringList overlays(const ScreenReaderTree& tree, const QList<QWidget*>& bottomToTop, QWidget* letThrough = nullptr);
    // Each control reads with the state its model gives it: a choice selected (or checked, as a
    // radio button reads), a switch or pin checked, a lock disabled.
    static QStringList states(const ScreenReaderTree& tree, const QList<ExpectedState>& expected);

    // The choices of one group (radio buttons beside each other): the group reads with a name, at
    // most one of them reads checked, and a row of the same kind beside them reads as a choice too
    // (not as a push button).
    static QStringList choiceGroups(const ScreenReaderTree& tree, int scope = -1);
    // Controls of different items of one list that read the same role and name ("Delete", "Delete"):
    // a screen reader's user cannot tell which row each belongs to.
    static QStringList sameNamesInAList(const ScreenReaderTree& tree, int scope = -1);

    // The items of a list that a screen reader reads in an order other than the drawn one: down,
    // then along a line.
    static QStringList readingOrder(const ScreenReaderTree& tree, int scope = -1);
    // The pictures on show (a role of image, a picture drawn large) that read with neither a
    // name nor a description.
    static QStringList picturesUntold(const ScreenReaderTree& tree, int scope = -1);

    // The controls that offer a press but that the keyboard never reaches (a picture in a row that
    // can be pressed, where the row is the control), and the dialogs named after the window, not
    // after what they are.
    static QStringList pressedButNotReached(const ScreenReaderTree& tree, int scope = -1);
    static QStringList dialogsNamedAsTheWindow(const ScreenReaderTree& tree, int scope = -1);
    // The texts loose in a panel (a screen): a text on show whose nearest holder is a panel, that
    // is a label of nothing and names nothing around it (a screen's title). A screen reader reads
    // every such text as the focus enters the panel, run together, a card's or a cell's among them.
    static QStringList looseTexts(const ScreenReaderTree& tree, int scope = -1);

    static bool isControl(const AccessibleObject& object);
};

} // namespace ornivel::test
