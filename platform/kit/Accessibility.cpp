/*
 * Picks the accessible interface for a widget and gathers the texts that name a control. Qt calls
 * the installed factory when it needs an interface and caches the result, so a view that gains a
 * tap later must have its cached interface replaced. Naming walks the child widgets, passes over
 * nested controls, and orders the texts found by their position in the control.
 */
#include "platform/kit/Accessibility.h"

#include "platform/kit/AccessibleControl.h"
#include "platform/kit/AccessibleScreen.h"
#include "platform/kit/AccessibleSegmentedControl.h"
#include "platform/kit/AccessibleSlider.h"
#include "platform/kit/Button.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/KeyboardFocus.h"
#include "platform/kit/PlainText.h"
#include "platform/kit/PresentationLayer.h"
#include "platform/kit/SegmentedControl.h"
#include "platform/kit/Slider.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>

#include <algorithm>

namespace ornivel {

namespace {

// The first matching test wins, so the particular kinds come before the general ones and the tap
// test comes last. A null result hands the widget back to Qt. The caller takes over the returned
// object, normally by registering it in Qt's cache.
QAccessibleInterface* kitInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    // Decided at the most derived class only; where the kit has nothing to add, Qt's own factory
    // serves the widget by its Qt class.
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    using Kind = AccessibleControl::Kind;
    if (qobject_cast<Window*>(widget)) return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<PresentationLayer*>(widget)) return new AccessibleScreen(widget);
    if (qobject_cast<Button*>(widget)) return new AccessibleControl(widget, Kind::Button);
    // A tab is known only by its parent; a button elsewhere goes on to the later tests.
    if (qobject_cast<QAbstractButton*>(widget) && qobject_cast<TabBar*>(widget->parentWidget()))
        return new AccessibleControl(widget, Kind::Tab);
    if (qobject_cast<Slider*>(widget)) return new AccessibleSlider(widget);
    if (qobject_cast<SegmentedControl*>(widget)) return new AccessibleSegmentedControl(widget);
    if (qobject_cast<CollectionViewCell*>(widget)) return new AccessibleControl(widget, Kind::Cell);
    if (qobject_cast<CollectionView*>(widget)) return new QAccessibleWidget(widget, QAccessible::List);
    // A screen's view that takes keys of its own (arrows that page it) is the screen, not a filler.
    if (const ViewController* owner = ViewController::owning(widget);
        owner && owner->viewIfLoaded() == widget && widget->focusPolicy() != Qt::NoFocus)
        return new AccessibleScreen(widget);
    // Plain Qt buttons and scroll areas keep Qt's own interfaces even when they take a tap.
    if (KeyboardFocus::isTapTarget(widget) && !qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QAbstractScrollArea*>(widget))
        return new AccessibleControl(widget, Kind::TapTarget);
    return nullptr;
}

// A view inside a control that is a control of its own, and so speaks for itself.
bool isNestedControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || (widget->focusPolicy() & Qt::TabFocus) || KeyboardFocus::isTapTarget(widget);
}

// An accessible name wins over visible text. Only labels are read beyond that, with line breaks
// and runs of blanks folded to single spaces, so a label holding only blanks counts as empty.
QString shownText(const QWidget* widget)
{
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (!label) return {};
    return plainTextOf(label).simplified();
}

struct Piece {
    QPoint at;
    QString text;
};

void collectTexts(const QWidget* control, const QWidget* within, QList<Piece>& pieces)
{
    for (QObject* object : within->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Visibility is judged relative to the control, so a control that is itself still hidden
        // gets the same name as when it is shown.
        if (!child || child->isWindow() || !child->isVisibleTo(control) || isNestedControl(child)) continue;
        const QString text = shownText(child);
        // A child with a text ends the descent there, so nothing inside it is read a second time.
        // Positions are mapped to the control so that texts from different depths can be compared.
        if (!text.isEmpty()) pieces << Piece{child->mapTo(control, QPoint(0, 0)), text};
        else collectTexts(control, child, pieces);
    }
}

} // namespace

void Accessibility::install()
{
    QAccessible::installFactory(kitInterface);
}

void Accessibility::becameControl(QWidget* view)
{
    if (!view) return;
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(view);
    // An interface of the kit's own control type reads the tap afresh at each query and need not
    // be replaced.
    if (!before || dynamic_cast<AccessibleControl*>(before)) return;
    QAccessibleInterface* now = kitInterface(QLatin1String(view->metaObject()->className()), view);
    if (!now) return;
    // Qt's cache holds one interface per object, so the old one is deleted before the new one is
    // registered. It must not be used after this line.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    QAccessible::registerAccessibleInterface(now);
}

QString Accessibility::contentName(const QWidget* control)
{
    if (!control) return {};
    QList<Piece> pieces;
    collectTexts(control, control, pieces);
    // Reading order: down the control, then along a line.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        // Only equal top edges make a line: texts at (40, 0), (0, 20) and (0, 0) are read as (0,
        // 0), (40, 0), (0, 20).
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList texts;
    // A repeated text is spoken once, at its first place: Mail, 3, Mail gives "Mail, 3".
    for (const Piece& piece : pieces)
        if (!texts.contains(piece.text)) texts << piece.text;
    return texts.join(QStringLiteral(", "));
}

} // namespace ornivel
