/*
 * Checks a screen as a screen reader gets it. The checks walk the flat list of objects in a
 * ScreenReaderTree and return a text for what they find wrong, so an empty list means no problem
 * was found. Positions in that list tie everything together: an object's parent, the scope and the
 * focus are indexes into it, and a negative scope takes in the whole tree. isControl decides for
 * several of the checks what counts as something to use. Nothing is kept from one check to the
 * next, so they can run in any order on the same tree.
 */
#include "tests/support/ScreenReaderChecks.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace ornivel::test {

namespace {

// Roles a screen reader announces as something to use.
const QSet<QString> kControlRoles{
    "push button", "toggle button", "check box",       "radio button",    "slider",     "text",      "entry",
    "list item",   "page tab",      "combo box",       "menu item",       "spin button", "link",     "check menu item",
    "radio menu item", "table cell", "tree item",      "image",           "password text",
};
// Roles that tell nothing of what an object is.
const QSet<QString> kBareRoles{"filler", "panel", "client", "unknown", "redundant object", "invalid"};
// What holds the controls rather than being one.
const QSet<QString> kHolders{"frame", "window", "application", "scroll bar", "scroll pane"};

// SetFocus is left out because taking the focus is not yet a use: an object that offers nothing
// else gives an empty list here, and is a control only by its role or its focusable state.
QStringList ownActions(const AccessibleObject& object)
{
    QStringList actions = object.actions;
    actions.removeAll(QStringLiteral("SetFocus"));
    return actions;
}

// Words what the model wants, not what was read: false with "checked" gives "not checked".
QString state(bool on, const char* what)
{
    return on ? QString::fromLatin1(what) : QStringLiteral("not %1").arg(QLatin1String(what));
}

} // namespace

bool ScreenReaderChecks::isControl(const AccessibleObject& object)
{
    // Holders are ruled out first, so a scroll pane that takes the focus is still no control.
    if (kHolders.contains(object.role)) return false;
    // Any one of the three is enough. A focusable panel is therefore a control, which is how
    // unnamedOrBare can meet a control with a bare role.
    return kControlRoles.contains(object.role) || !ownActions(object).isEmpty() || object.has(QStringLiteral("focusable"));
}

QStringList ScreenReaderChecks::unnamedOrBare(const ScreenReaderTree& tree, int scope)
{
    QStringList problems;
    const QList<AccessibleObject>& objects = tree.objects();
    for (int i = 0; i < objects.size(); ++i) {
        if (scope >= 0 && !tree.isInside(i, scope)) continue;
        const AccessibleObject& object = objects.at(i);
        if (!isControl(object)) continue;
        // The two problems are told apart, so a focusable filler without a name is reported twice.
        // Trimming makes a name of blanks count as none.
        if (object.name.trimmed().isEmpty()) problems << object.describe() + QStringLiteral(": a control without a name");
        if (kBareRoles.contains(object.role)) problems << object.describe() + QStringLiteral(": a control whose role says nothing");
    }
    return problems;
}

QStringList ScreenReaderChecks::checkedWithoutRole(const ScreenReaderTree& tree, int scope)
{
    static const QSet<QString> checkable{"check box", "toggle button", "radio button", "check menu item", "radio menu item", "switch"};
    QStringList problems;
    const QList<AccessibleObject>& objects = tree.objects();
    for (int i = 0; i < objects.size(); ++i) {
        if (scope >= 0 && !tree.isInside(i, scope)) continue;
        const AccessibleObject& object = objects.at(i);
        // Either sign is enough: a control that is switched off has no "checked" to show, but may
        // still offer Toggle.
        const bool toggles = object.has(QStringLiteral("checked")) || object.actions.contains(QStringLiteral("Toggle"));
        if (toggles && !checkable.contains(object.role))
            problems << object.describe() + QStringLiteral(": a control that toggles with a role that tells no checked state");
    }
    return problems;
}

QStringList ScreenReaderChecks::choiceGroups(const ScreenReaderTree& tree, int scope)
{
    QStringList problems;
    const QList<AccessibleObject>& objects = tree.objects();
    QList<int> groups; // the parents of radio buttons, each once
    for (int i = 0; i < objects.size(); ++i) {
        if (scope >= 0 && !tree.isInside(i, scope)) continue;
        // Groups go by the direct parent: two sets of radio buttons under one parent are taken as
        // one group, and one set spread over two parents as two.
        if (objects.at(i).role == QLatin1String("radio button") && !groups.contains(objects.at(i).parent)) groups << objects.at(i).parent;
    }
    for (int group : groups) {
        // A radio button at the root has no parent to look up, and -1 must not be used as an index
        // below.
        if (group < 0) continue;
        // A list's choices sit in its viewport, a sheet's in its view, which say nothing themselves:
        // the list or the sheet's dialog names them (never the window around everything).
        int named = group;
        // Climbs only through fillers without a name. In a dialog that holds a filler that holds
        // the choices, named moves from the filler to the dialog. Where the filler sits directly
        // in a frame it stays on the filler, which is then reported as nameless.
        while (objects.at(named).role == QLatin1String("filler") && objects.at(named).name.isEmpty() && objects.at(named).parent >= 0 &&
               objects.at(objects.at(named).parent).role != QLatin1String("frame"))
            named = objects.at(named).parent;
        const AccessibleObject& holder = objects.at(named);
        QStringList checked;
        // The widget classes of the group's radio buttons. A sibling of the same class that is a
        // control with another role is taken for a choice that reads wrongly. They are gathered in
        // a pass of their own, because such a sibling may come before the first radio button.
        QSet<QString> choiceClasses;
        for (const AccessibleObject& child : objects)
            if (child.parent == group && child.role == QLatin1String("radio button") && child.widget)
                choiceClasses << QLatin1String(child.widget->metaObject()->className());
        // Children are matched against group, not named: after a climb, the choices are still the
        // children of the inner filler.
        for (const AccessibleObject& child : objects) {
            if (child.parent != group) continue;
            if (child.role == QLatin1String("radio button")) {
                if (child.has(QStringLiteral("checked"))) checked << child.name;
            } else if (child.widget && choiceClasses.contains(QLatin1String(child.widget->metaObject()->className())) && isControl(child)) {
                problems << child.describe() + QStringLiteral(": a choice that reads otherwise than the radio buttons beside it");
            }
        }
        if (holder.name.trimmed().isEmpty())
            problems << holder.describe() + QStringLiteral(": a group of choices without a name");
        // No choice checked is accepted here; two or more are reported together by name.
        if (checked.size() > 1)
            problems << holder.describe() + QStringLiteral(": more than one choice reads checked (%1)").arg(checked.join(QStringLiteral(", ")));
    }
    return problems;
}

QStringList ScreenReaderChecks::sameNamesInAList(const ScreenReaderTree& tree, int scope)
{
    static const QSet<QString> lists{"list", "list box", "table", "tree", "tree table"};
    QStringList problems;
    const QList<AccessibleObject>& objects = tree.objects();
    for (int list = 0; list < objects.size(); ++list) {
        if (scope >= 0 && !tree.isInside(list, scope)) continue;
        if (!lists.contains(objects.at(list).role)) continue;
        // Each control inside the list by its role and name, with the item of the list it is in.
        QHash<QString, QSet<int>> items;
        // The search starts behind the list, so it counts on the tree placing an object's
        // descendants after it.
        for (int i = list + 1; i < objects.size(); ++i) {
            if (!tree.isInside(i, list)) continue;
            const AccessibleObject& object = objects.at(i);
            // The list's direct children are its rows, and are not compared with one another here.
            // Controls without a name are left to unnamedOrBare.
            if (object.parent == list || !isControl(object) || object.name.trimmed().isEmpty()) continue;
            // Its row: the list's own child, or one of its viewport's (a filler without a name).
            const auto isRowOf = [&](int row) {
                const int parent = objects.at(row).parent;
                if (parent == list) return true;
                const AccessibleObject& holder = objects.at(parent);
                return holder.parent == list && holder.role == QLatin1String("filler") && holder.name.isEmpty();
            };
            // Climbs from the control to its row: with row 5 directly in the list and button 7
            // inside that row, item goes from 7 to 5. The climb ends at the latest at the list's
            // own child, because isInside has shown that the list is above; without that check it
            // could run past the root to -1.
            int item = i;
            while (!isRowOf(item)) item = objects.at(item).parent;
            // The rows are a set, so two "Delete" buttons in row 5 count once, while one in row 5
            // and one in row 9 make two and are reported. The role is part of the key, so a link
            // and a button may share a name.
            items[QStringLiteral("[%1] \"%2\"").arg(object.role, object.name)] << item;
        }
        // QHash keeps no order, so the problems of one list can come in any order.
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            if (it.value().size() > 1)
                problems << QStringLiteral("%1 in %2 items of %3: controls that read alike in different rows")
                                .arg(it.key())
                                .arg(it.value().size())
                                .arg(objects.at(list).describe());
    }
    return problems;
}

QStringList ScreenReaderChecks::overlays(const ScreenReaderTree& tree, const QList<QWidget*>& bottomToTop, QWidget* letThrough)
{
    QStringList problems;
    int top = -1;
    for (QWidget* overlay : bottomToTop) {
        const QString which = QStringLiteral("%1 %2").arg(QLatin1String(overlay->metaObject()->className()), overlay->objectName());
        // After the loop top belongs to the last overlay, the uppermost, and the focus check below
        // depends on that. It is -1 if that overlay is not read, even when lower ones are.
        top = tree.indexOf(overlay);
        if (top < 0) {
            problems << which + QStringLiteral(": an overlay on show that the reader does not read");
            continue;
        }
        const AccessibleObject& object = tree.objects().at(top);
        if (object.role != QLatin1String("dialog") && object.role != QLatin1String("alert"))
            problems << object.describe() + QStringLiteral(": an overlay (%1) that does not read as a dialog").arg(which);
    }
    // Without a top overlay in the tree there is nothing to hold the focus against; one that is
    // missing has been reported above.
    if (bottomToTop.isEmpty() || top < 0) return problems;
    const int focus = tree.focused();
    // The one widget outside the top dialog that may hold the focus. If it is null or not in the
    // tree, through is -1 and only the dialog itself will do.
    const int through = letThrough ? tree.indexOf(letThrough) : -1;
    if (focus < 0) problems << QStringLiteral("nothing reads as focused under the top dialog %1").arg(tree.objects().at(top).describe());
    else if (!tree.isInside(focus, top) && !(through >= 0 && tree.isInside(focus, through)))
        problems << QStringLiteral("the focus, on %1, is outside the top dialog %2")
                        .arg(tree.objects().at(focus).describe(), tree.objects().at(top).describe());
    return problems;
}

QStringList ScreenReaderChecks::states(const ScreenReaderTree& tree, const QList<ExpectedState>& expected)
{
    QStringList problems;
    for (const ExpectedState& want : expected) {
        // A null control and one the tree does not hold end alike, as "not read", so an
        // expectation that found no object fails instead of passing unnoticed.
        const AccessibleObject* object = want.control ? tree.find(want.control) : nullptr;
        if (!object) {
            problems << want.what + QStringLiteral(": not read");
            continue;
        }
        QStringList wrong;
        // A choice reads as selected, or checked as a radio button's does.
        const bool chosen = object->has(QStringLiteral("selected")) || object->has(QStringLiteral("checked"));
        // Each expectation is checked only where it is set; one left unset accepts whatever is
        // read.
        if (want.selected && chosen != *want.selected) wrong << state(*want.selected, "selected");
        if (want.checked && object->has(QStringLiteral("checked")) != *want.checked) wrong << state(*want.checked, "checked");
        if (want.enabled) {
            // Enabled takes both states and disabled takes neither, so an object with just one of
            // the two is wrong whichever is wanted.
            const bool enabled = object->has(QStringLiteral("enabled")) && object->has(QStringLiteral("sensitive"));
            const bool disabled = !object->has(QStringLiteral("enabled")) && !object->has(QStringLiteral("sensitive"));
            if (*want.enabled ? !enabled : !disabled) wrong << (*want.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        }
        if (!wrong.isEmpty())
            problems << QStringLiteral("%1 reads %2, and its model has it %3").arg(want.what, object->describe(), wrong.join(QStringLiteral(", ")));
    }
    return problems;
}

namespace {

// The list the object is an item of, -1 for none (a control inside an item is no item).
int listAround(const ScreenReaderTree& tree, int index)
{
    // The nearest list or control above decides. A list item in a filler in a list gives that
    // list; a button inside the list item gives -1, as the item is met first.
    for (int i = tree.objects().at(index).parent; i >= 0; i = tree.objects().at(i).parent) {
        // Asked before isControl, because a focusable list is a control too and would otherwise
        // end the climb with -1.
        if (tree.objects().at(i).role == QLatin1String("list")) return i;
        if (ScreenReaderChecks::isControl(tree.objects().at(i))) return -1;
    }
    return -1;
}

// The indexes given, in the order they are drawn: in lines top down (what starts above the
// bottom of the line's first is on it), each line left to right.
QList<int> drawnOrder(const ScreenReaderTree& tree, QList<int> indexes)
{
    const auto box = [&](int i) { return tree.objects().at(i).extents; };
    // Stable, so objects that start at the same height keep their reading order and a tie is not
    // taken for a difference.
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) { return box(a).top() < box(b).top(); });
    QList<int> ordered;
    for (qsizetype start = 0; start < indexes.size();) {
        qsizetype end = start + 1;
        // The bottom of the line's first object holds for the whole line and does not grow with
        // taller ones. With objects from 0 to 20, 4 to 24 and 30 to 50 down the page, the first
        // two make a line and the third starts the next.
        const int bottom = box(indexes.at(start)).bottom();
        while (end < indexes.size() && box(indexes.at(end)).top() < bottom) ++end;
        QList<int> line = indexes.mid(start, end - start);
        std::stable_sort(line.begin(), line.end(), [&](int a, int b) { return box(a).left() < box(b).left(); });
        ordered += line;
        // end is at least start + 1, so each turn takes one object or more and the loop ends.
        start = end;
    }
    return ordered;
}

} // namespace

QStringList ScreenReaderChecks::readingOrder(const ScreenReaderTree& tree, int scope)
{
    QStringList problems;
    QHash<int, QList<int>> items; // by list, in reading order
    for (int i = 0; i < tree.objects().size(); ++i) {
        const AccessibleObject& object = tree.objects().at(i);
        // An object with empty extents has no place on the screen to compare, so it is left out of
        // both orders.
        if ((scope >= 0 && !tree.isInside(i, scope)) || !isControl(object) || object.extents.isEmpty()) continue;
        // Filled by rising index, so each list's entries stand in the tree's order, which is taken
        // as the order they are read.
        if (const int list = listAround(tree, i); list >= 0) items[list] << i;
    }
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const QList<int> drawn = drawnOrder(tree, it.value());
        // Indexes are compared, not names, so two items with the same name that change places are
        // still noticed.
        if (drawn == it.value()) continue;
        const auto names = [&](const QList<int>& order) {
            QStringList said;
            for (int i : order) said << tree.objects().at(i).name;
            return said.join(QStringLiteral(", "));
        };
        problems << QStringLiteral("%1 reads %2; drawn %3").arg(tree.objects().at(it.key()).describe(), names(it.value()), names(drawn));
    }
    return problems;
}

QStringList ScreenReaderChecks::picturesUntold(const ScreenReaderTree& tree, int scope)
{
    QStringList problems;
    for (int i = 0; i < tree.objects().size(); ++i) {
        const AccessibleObject& object = tree.objects().at(i);
        if ((scope >= 0 && !tree.isInside(i, scope)) || object.role != QLatin1String("image")) continue;
        // A name or a description will do here. unnamedOrBare asks more: an image is a control
        // there and needs a name.
        if (object.name.isEmpty() && object.description.isEmpty()) problems << object.describe() + QStringLiteral(": a picture told of by nothing");
    }
    return problems;
}

QStringList ScreenReaderChecks::pressedButNotReached(const ScreenReaderTree& tree, int scope)
{
    QStringList problems;
    for (int i = 0; i < tree.objects().size(); ++i) {
        const AccessibleObject& object = tree.objects().at(i);
        if (scope >= 0 && !tree.isInside(i, scope)) continue;
        const bool presses = object.actions.contains(QStringLiteral("Press")) || object.actions.contains(QStringLiteral("Toggle"));
        // A picture a press is offered on is a control the keyboard passes by, locked or not.
        const bool unreached = (object.role == QLatin1String("image") && !object.has(QStringLiteral("focusable"))) ||
                               (object.has(QStringLiteral("sensitive")) && !object.has(QStringLiteral("focusable")) && object.role != QLatin1String("list item"));
        // An image that offers a press must be focusable even when it is disabled. Other roles are
        // held to that only while they are sensitive, and list items are let off.
        if (presses && unreached) problems << object.describe() + QStringLiteral(": offers a press the keyboard never reaches");
    }
    return problems;
}

QStringList ScreenReaderChecks::dialogsNamedAsTheWindow(const ScreenReaderTree& tree, int scope)
{
    QStringList problems;
    QSet<QString> windows;
    // Names are gathered from the whole tree, not from the scope alone, since the window around a
    // scoped dialog lies outside it.
    for (const AccessibleObject& object : tree.objects())
        if (object.role == QLatin1String("frame") || object.role == QLatin1String("window")) windows << object.name;
    for (int i = 0; i < tree.objects().size(); ++i) {
        const AccessibleObject& object = tree.objects().at(i);
        if ((scope >= 0 && !tree.isInside(i, scope)) || object.role != QLatin1String("dialog")) continue;
        if (object.name.isEmpty() || windows.contains(object.name)) problems << object.describe() + QStringLiteral(": a dialog named as the window, not by what it is");
    }
    return problems;
}

QStringList ScreenReaderChecks::looseTexts(const ScreenReaderTree& tree, int scope)
{
    static const QSet<QString> texts{"label", "static"};
    // What a reader speaks of as a whole, its texts with it: a dialog's are its name and message.
    static const QSet<QString> holders{"panel", "dialog", "alert", "notification", "frame", "window"};
    QStringList problems;
    const QList<AccessibleObject>& objects = tree.objects();
    for (int i = 0; i < objects.size(); ++i) {
        const AccessibleObject& object = objects.at(i);
        // A text with any relation to another object is passed over, as it is not loose.
        if ((scope >= 0 && !tree.isInside(i, scope)) || !texts.contains(object.role) || object.name.trimmed().isEmpty() ||
            !object.relations.isEmpty())
            continue;
        bool belongs = false;
        QString holder;
        // Stops at the first ancestor that is named by this text or has a holder's role. A label
        // in a dialog is thus settled by the dialog, even if a panel lies further out.
        for (int up = object.parent; up >= 0 && !belongs && holder.isEmpty(); up = objects.at(up).parent) {
            const AccessibleObject& around = objects.at(up);
            // Asked of the holder as well: the text "Photos" in a panel named "Photos" belongs to
            // it, but in a panel named "Library" it is reported, unless something between them
            // bears its name.
            belongs = around.name.trimmed() == object.name.trimmed();
            if (holders.contains(around.role)) holder = around.role;
        }
        if (!belongs && holder == QLatin1String("panel"))
            problems << object.describe() + QStringLiteral(": a text loose in its screen, read with every entry to it");
    }
    return problems;
}

} // namespace ornivel::test
