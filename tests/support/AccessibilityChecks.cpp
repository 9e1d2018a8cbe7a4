/*
 * Reads a widget tree through Qt's accessibility interfaces and turns it into text that tests can
 * compare or print. One depth-first walk serves both the search for unnamed controls and the dump,
 * and both describe an object in the same words. The search also compares the walk with the
 * keyboard Tab order, so a control that can be reached by key but is absent from the accessible
 * tree is reported too. The name of a presented screen is found the other way, by climbing from a
 * view to the layer that holds it.
 */
#include "tests/support/AccessibilityChecks.h"

#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/PresentationLayer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace ornivel::test {

namespace {

QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button: return QStringLiteral("button");
    case QAccessible::CheckBox: return QStringLiteral("check box");
    case QAccessible::RadioButton: return QStringLiteral("radio button");
    case QAccessible::PageTab: return QStringLiteral("tab");
    case QAccessible::PageTabList: return QStringLiteral("tab list");
    case QAccessible::ListItem: return QStringLiteral("list item");
    case QAccessible::List: return QStringLiteral("list");
    case QAccessible::Slider: return QStringLiteral("slider");
    case QAccessible::EditableText: return QStringLiteral("text field");
    case QAccessible::StaticText: return QStringLiteral("label");
    case QAccessible::Graphic: return QStringLiteral("image");
    case QAccessible::Grouping: return QStringLiteral("group");
    case QAccessible::Client: return QStringLiteral("client");
    case QAccessible::Pane: return QStringLiteral("pane");
    case QAccessible::Window: return QStringLiteral("window");
    case QAccessible::ScrollBar: return QStringLiteral("scroll bar");
    case QAccessible::NoRole: return QStringLiteral("no role");
    // A role without a word here keeps its number, so two such roles can still be told apart in a
    // dump.
    default: return QStringLiteral("role %1").arg(int(role));
    }
}

// Null for an interface without an object and for one whose object is no widget, as the items
// inside a view can be; callers have to allow for that.
QWidget* widgetOf(QAccessibleInterface* iface)
{
    return iface ? qobject_cast<QWidget*>(iface->object()) : nullptr;
}

// A scroll view is a place, not a control (its text views are controls).
bool isPlace(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QPlainTextEdit*>(w) && !qobject_cast<const QTextEdit*>(w);
}

// The order of the tests decides: the Tab order wins over everything, then places and windows are
// ruled out, and only then do the focusable state, the class and the role count.
bool isControl(QAccessibleInterface* iface, const QSet<QWidget*>& tabOrder)
{
    QWidget* w = widgetOf(iface);
    if (w && tabOrder.contains(w)) return true;
    // Has to come before the focusable test, since a scroll area can take the focus and would
    // otherwise be reported as a control. One that is in the Tab order has already been accepted
    // above.
    if (w && isPlace(w)) return false;
    if (w && w->isWindow()) return false;
    const QAccessible::State state = iface->state();
    if (state.focusable) return true;
    // Catches buttons that take clicks but refuse the focus, whatever role they report. The cast
    // gives null for a null widget, so objects without one fall through to their role.
    if (qobject_cast<QAbstractButton*>(w)) return true;
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::EditableText:
        return true;
    default:
        return false;
    }
}

// Builds one line such as: button "Save" [focusable]  (QPushButton saveButton). The part in
// brackets is left out when no state applies, and the class and object name when there is no
// widget.
QString describe(QAccessibleInterface* iface)
{
    QWidget* w = widgetOf(iface);
    QString line = roleName(iface->role()) + QStringLiteral(" \"") + iface->text(QAccessible::Name) + QLatin1Char('"');
    const QAccessible::State s = iface->state();
    QStringList states;
    if (s.focusable) states << QStringLiteral("focusable");
    // Unchecked is written out only for objects that can be checked, so its absence says that
    // there is no check state at all.
    if (s.checkable) states << (s.checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (s.selected) states << QStringLiteral("selected");
    if (s.disabled) states << QStringLiteral("disabled");
    if (!states.isEmpty()) line += QStringLiteral(" [") + states.join(QLatin1Char(' ')) + QLatin1Char(']');
    const QString value = iface->text(QAccessible::Value);
    // The value of a text field is left out; other objects show theirs when it is not empty.
    if (!value.isEmpty() && iface->role() != QAccessible::EditableText) line += QStringLiteral(" = ") + value;
    if (w) line += QStringLiteral("  (%1 %2)").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    return line;
}

// Every interface on show under the root, depth first, with its depth.
void walk(QAccessibleInterface* iface, int depth, const std::function<void(QAccessibleInterface*, int)>& visit)
{
    // An invisible object ends the walk for its whole subtree, so its children are not visited
    // even if they report themselves as visible. A null child is skipped here as well.
    if (!iface || !iface->isValid() || iface->state().invisible) return;
    visit(iface, depth);
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), depth + 1, visit);
}

} // namespace

QStringList AccessibilityChecks::unnamedControls(QWidget* root)
{
    QStringList problems;
    QSet<QWidget*> reached;
    const QList<QWidget*> order = KeyboardFocus::tabOrder(root);
    // The set answers the lookups made for each object, while the list keeps the order in which
    // the last loop reports.
    const QSet<QWidget*> tabOrder(order.begin(), order.end());
    walk(QAccessible::queryAccessibleInterface(root), 0, [&](QAccessibleInterface* iface, int) {
        // Noted before the control test, because the last loop asks whether the walk came by a
        // widget at all, not whether it counted as a control.
        if (QWidget* w = widgetOf(iface)) reached.insert(w);
        if (!isControl(iface, tabOrder)) return;
        const QAccessible::Role role = iface->role();
        QString why;
        // The role is tested first and one reason is given per control, so a bare client without a
        // name is reported for its role only.
        if (role == QAccessible::Client || role == QAccessible::NoRole) why = QStringLiteral("no role of its own");
        else if (iface->text(QAccessible::Name).trimmed().isEmpty()) why = QStringLiteral("no name");
        if (!why.isEmpty()) problems << describe(iface) + QStringLiteral(": ") + why;
    });
    // Catches what the walk could not: a widget in the Tab order whose accessible parent is
    // invisible, or does not list it as a child, gets no visit and so no line above.
    for (QWidget* w : order)
        if (!reached.contains(w))
            problems << QStringLiteral("%1 %2: in the Tab order but not in the tree").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    return problems;
}

QString AccessibilityChecks::dump(QWidget* root)
{
    QString text;
    walk(QAccessible::queryAccessibleInterface(root), 0, [&](QAccessibleInterface* iface, int depth) {
        text += QString(depth * 2, QLatin1Char(' ')) + describe(iface) + QLatin1Char('\n');
    });
    return text;
}

// The climb starts at the view itself, so a layer passed in directly gives its own name.
QString AccessibilityChecks::presentedScreenName(QWidget* view)
{
    QWidget* layer = view;
    while (layer && !qobject_cast<PresentationLayer*>(layer)) layer = layer->parentWidget();
    QAccessibleInterface* reader = layer ? QAccessible::queryAccessibleInterface(layer) : nullptr;
    // An empty result means a layer without a name, which differs from the fixed text for a view
    // that has no layer above it or a layer without an interface.
    return reader ? reader->text(QAccessible::Name) : QStringLiteral("(not presented)");
}

} // namespace ornivel::test
