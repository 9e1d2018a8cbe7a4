/*
 * Chooses which accessible interface Qt gets for a widget, and keeps what a view says of itself
 * beyond its class. Qt calls the installed factory when it needs an interface for a widget; the
 * factory goes by class, given role and focus, or leaves the widget to Qt. Role, selection, check
 * and progress live as dynamic properties on the widget, and interfaces read them back when asked,
 * so a setter stores its value before it sends any event. Names are gathered from the texts inside
 * a control, and the same walk helps to tell whether a cell is a mere frame.
 */
#include "platform/kit/accessible/Accessibility.h"

#include "platform/kit/accessible/AccessibleControl.h"
#include "platform/kit/accessible/AccessiblePlace.h"
#include "platform/kit/accessible/AccessibleScreen.h"
#include "platform/kit/accessible/AccessibleSegmentedControl.h"
#include "platform/kit/accessible/AccessibleSlider.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/base/PlainText.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {

// The first test that matches wins, so their order is part of the result: special cases stand
// before the general ones that would also take them. Null hands the widget back to Qt.
QAccessibleInterface* kitInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    // Decided at the most derived class only; where the kit has nothing to add, Qt's own factory
    // serves the widget by its Qt class.
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    using Kind = AccessibleControl::Kind;
    // Stands before the role test, so a window given the dialog role still reads as a window.
    if (qobject_cast<Window*>(widget)) return new QAccessibleWidget(widget, QAccessible::Window);
    if (qobject_cast<PresentationLayer*>(widget) || Accessibility::role(widget) == Accessibility::Role::Dialog)
        return new AccessibleScreen(widget);
    if (qobject_cast<Button*>(widget)) return new AccessibleControl(widget, Kind::Button);
    // Must come before the general button test, which would read a tab bar's slot as a plain
    // button.
    if (qobject_cast<QAbstractButton*>(widget) && qobject_cast<TabBar*>(widget->parentWidget()))
        return new AccessibleControl(widget, Kind::Tab);
    // Switches and check boxes too, so that a lock on them holds for a screen reader's press.
    if (qobject_cast<QAbstractButton*>(widget)) return new AccessibleControl(widget, Kind::Button);
    if (qobject_cast<Slider*>(widget)) return new AccessibleSlider(widget);
    if (qobject_cast<SegmentedControl*>(widget)) return new AccessibleSegmentedControl(widget);
    if (qobject_cast<CollectionViewCell*>(widget)) return new AccessibleControl(widget, Kind::Cell);
    if (qobject_cast<CollectionView*>(widget)) return new AccessiblePlace(widget, QAccessible::List);
    // A screen's view that takes keys of its own (arrows that page it) is the screen, not a filler.
    if (const ViewController* owner = ViewController::owning(widget);
        owner && owner->viewIfLoaded() == widget && widget->focusPolicy() != Qt::NoFocus)
        return new AccessibleScreen(widget);
    if (KeyboardFocus::isTapTarget(widget) && !qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QAbstractScrollArea*>(widget))
        return new AccessibleControl(widget, Kind::TapTarget);
    // Text edits are left out here so that they fall through to Qt's own text interfaces, unless a
    // later test takes them.
    if (qobject_cast<QAbstractScrollArea*>(widget) && !qobject_cast<QPlainTextEdit*>(widget) && !qobject_cast<QTextEdit*>(widget))
        return new AccessiblePlace(widget, QAccessible::Client);
    // A text view is one control: its viewport, which shares its focus, is no second one.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()); area && area->viewport() == widget)
        return new AccessiblePlace(widget, QAccessible::Client);
    if (Accessibility::role(widget) != Accessibility::Role::Automatic) return new AccessibleControl(widget, Kind::View);
    return nullptr;
}

// Dynamic properties let a widget of whatever class carry these values. One that was never set
// reads as an invalid variant, which keeps "not given" apart from false or zero.
constexpr char kRoleProperty[] = "_ornivel_accessible_role";
constexpr char kSelectedProperty[] = "_ornivel_accessible_selected";
constexpr char kCheckedProperty[] = "_ornivel_accessible_checked";
constexpr char kProgressProperty[] = "_ornivel_accessible_progress";

// Which control a cell only frames, kept for as long as the control lives.
class FramedControl : public QObject {
public:
    // Being a child of the cell, the record is deleted with it. The class has no meta-object of
    // its own, so of() finds it by object name and then casts with dynamic_cast.
    explicit FramedControl(QObject* cell) : QObject(cell) { setObjectName(QString::fromLatin1(kName)); }
    static FramedControl* of(const QWidget* cell)
    {
        return dynamic_cast<FramedControl*>(cell->findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    }
    static constexpr char kName[] = "_ornivel_framed_control";
    QPointer<QWidget> control;
};

// Three answers: true, false, or nothing where the flag was never given or there is no view.
// Callers fall back on a control's own state in the last case.
std::optional<bool> flag(const QWidget* view, const char* name)
{
    const QVariant value = view ? view->property(name) : QVariant();
    return value.isValid() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

// The bits set in the argument say which states changed, not what they are now; a reader asks the
// interface for the new values.
void tellState(QWidget* view, QAccessible::State changed)
{
    if (!QAccessible::isActive()) return;
    QAccessibleStateChangeEvent event(view, changed);
    QAccessible::updateAccessibility(&event);
}

// Sets the flag; true when it changed.
bool setFlag(QWidget* view, const char* name, bool on)
{
    // An unset flag differs from false, so a first setChecked(view, false) is stored and reported,
    // while a second one does nothing.
    if (!view || flag(view, name) == on) return false;
    view->setProperty(name, on);
    return true;
}

// A view inside a control that is a control of its own, and so speaks for itself.
bool isNestedControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || (widget->focusPolicy() & Qt::TabFocus) || KeyboardFocus::isTapTarget(widget);
}

QString shownText(const QWidget* widget)
{
    // A given name wins over the shown text. An empty answer, as for a plain container, makes
    // collectTexts() look inside the widget.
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
        // Visibility is judged relative to the control, so texts are found even while the control
        // itself is hidden. Nested controls are skipped with all they hold.
        if (!child || child->isWindow() || !child->isVisibleTo(control) || isNestedControl(child)) continue;
        const QString text = shownText(child);
        // A child that has a text is not searched further, so a named container speaks once for
        // its contents. Positions are mapped to the outer control so that texts from different
        // depths can be sorted together.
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
    // Asking makes an interface if there was none, so even a view not read before arrives here
    // with one, unless Qt can serve it with nothing.
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(view);
    // A view read for the role it was given, before a tap made it a control, is read anew too.
    if (auto* control = dynamic_cast<AccessibleControl*>(before); !before || (control && control->kind() != AccessibleControl::Kind::View))
        return;
    // Made before the old one is dropped: if the kit has nothing for the view, the old interface
    // stays in use.
    QAccessibleInterface* now = kitInterface(QLatin1String(view->metaObject()->className()), view);
    if (!now) return;
    // Qt keeps one interface for an object, so the old one goes before the new one is registered.
    // It is deleted here, and pointers to it must not be used afterwards.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
    QAccessible::registerAccessibleInterface(now);
}

// A cell is hollow in three cases: its framed control is inside and visible, a nested control
// covers at least 80 percent of it, or it holds a control and has neither name nor text of its
// own. A cell with nothing in it is not hollow.
bool Accessibility::isHollow(const QWidget* cell)
{
    if (!cell) return false;
    if (const FramedControl* framed = FramedControl::of(cell);
        framed && framed->control && cell->isAncestorOf(framed->control) && framed->control->isVisibleTo(cell))
        return true;
    const QList<QWidget*> inside = cell->findChildren<QWidget*>();
    // 64-bit whole numbers keep the products below from overflowing. In a 100x100 cell a 90x90
    // control counts as covering, since 81000 >= 80000; an 80x90 one gives 72000 and does not. A
    // cell without area is left out, as every control would cover it.
    const qint64 area = qint64(cell->width()) * cell->height();
    bool holdsControl = false;
    for (const QWidget* w : inside) {
        if (w->isWindow() || !w->isVisibleTo(cell) || !isNestedControl(w)) continue;
        holdsControl = true;
        // A control that covers the cell (a picture that opens full screen) is the cell's stop:
        // a second ring round the same place would say nothing more.
        if (area > 0 && qint64(w->width()) * w->height() * 10 >= area * 8) return true;
    }
    return holdsControl && cell->accessibleName().isEmpty() && contentName(cell).isEmpty();
}

void Accessibility::setFramedControl(QWidget* cell, QWidget* control)
{
    if (!cell) return;
    FramedControl* framed = FramedControl::of(cell);
    // A cell keeps one record, which later calls reuse; passing a null control ends the framing.
    if (!framed) framed = new FramedControl(cell);
    framed->control = control;
}

void Accessibility::setRole(QWidget* view, Role role)
{
    if (!view || Accessibility::role(view) == role) return;
    view->setProperty(kRoleProperty, int(role));
    // The role is among the things the factory chooses by, so an interface made earlier may be of
    // the wrong kind. An AccessibleControl of another kind than View stays and reads the new role
    // from the property.
    becameControl(view);
}

Accessibility::Role Accessibility::role(const QWidget* view)
{
    const QVariant value = view ? view->property(kRoleProperty) : QVariant();
    return value.isValid() ? Role(value.toInt()) : Role::Automatic;
}

void Accessibility::setSelected(QWidget* view, bool selected)
{
    if (!setFlag(view, kSelectedProperty, selected)) return;
    QAccessible::State changed;
    changed.selected = true;
    // A checkable control with no check of its own reads its selection as its check, so both may
    // have changed.
    changed.checked = true;
    tellState(view, changed);
}

std::optional<bool> Accessibility::selected(const QWidget* view)
{
    return flag(view, kSelectedProperty);
}

void Accessibility::setChecked(QWidget* view, bool checked)
{
    if (!setFlag(view, kCheckedProperty, checked)) return;
    QAccessible::State changed;
    changed.checked = true;
    tellState(view, changed);
}

std::optional<bool> Accessibility::checked(const QWidget* view)
{
    return flag(view, kCheckedProperty);
}

void Accessibility::interactionChanged(QWidget* view)
{
    if (!view) return;
    QAccessible::State changed;
    // Nothing is stored here: the interface works out the lock when asked, and a locked control
    // reads as disabled and not focusable.
    changed.disabled = true;
    changed.focusable = true;
    tellState(view, changed);
}

void Accessibility::setProgress(QWidget* view, double fraction)
{
    if (!view) return;
    // Clamping alone would let NaN through. 1.2 becomes 1.0, while NaN and both infinities become
    // 0.
    const double pinned = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    // Comes before the comparison, so the view gets its role even when the value is unchanged.
    setRole(view, Role::ProgressBar);
    if (progress(view) == pinned) return;
    view->setProperty(kProgressProperty, pinned);
    if (!QAccessible::isActive()) return;
    // The property holds the fraction and the event carries percent: 0.25 is sent as 25.
    QAccessibleValueChangeEvent event(view, pinned * 100);
    QAccessible::updateAccessibility(&event);
}

std::optional<double> Accessibility::progress(const QWidget* view)
{
    const QVariant value = view ? view->property(kProgressProperty) : QVariant();
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

void Accessibility::announce(QWidget* view)
{
    if (!view || !view->isVisible() || !QAccessible::isActive()) return;
    // The view is already showing; a second show event is what prompts a reader to read it again.
    QAccessibleEvent event(view, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void Accessibility::nameByPlaceholder(QWidget* field, const QString& placeholder)
{
    if (!field) return;
    static constexpr char kNamedBy[] = "_ornivel_accessible_placeholder_name";
    const QString name = field->accessibleName();
    // The property remembers the last name taken from a placeholder. After "Search" a new
    // placeholder "Find" replaces the name, since name and record agree; a name "Title" set by a
    // screen differs from the record and stays.
    if (!name.isEmpty() && name != field->property(kNamedBy).toString()) return;
    const QString said = placeholder.simplified();
    field->setProperty(kNamedBy, said);
    field->setAccessibleName(said);
}

QString Accessibility::contentName(const QWidget* control)
{
    if (!control) return {};
    QList<Piece> pieces;
    collectTexts(control, control, pieces);
    // Reading order: down the control, then along a line.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        // Heights are compared exactly: a text at y 10 comes before one at y 11, even if it stands
        // further right. Texts at the same point keep the order in which they were found.
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList texts;
    // A text shown twice is said once: "Photo", "New", "Photo" gives "Photo, New".
    for (const Piece& piece : pieces)
        if (!texts.contains(piece.text)) texts << piece.text;
    return texts.join(QStringLiteral(", "));
}

} // namespace ornivel
