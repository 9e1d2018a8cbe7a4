/*
 * Keeps what a view says of itself as dynamic properties on the widget, so a control needs no base
 * class or extra member to take part. Setters compare with the stored value first, store the new
 * one, and only then send an event, because a listener reads the state back while the event is
 * handled. Two function pointers, filled in from outside, let this code start and refresh the
 * accessible interfaces without depending on the classes that make them.
 */
#include "platform/kit/base/Accessibility.h"

#include "platform/kit/base/AtSpiStateSignal.h"

#include <QAccessible>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {

// A property that was never set means "not told", which the getters report as nullopt, or as
// Automatic for the role.
constexpr char kRoleProperty[] = "_ornivel_accessible_role";
constexpr char kSelectedProperty[] = "_ornivel_accessible_selected";
constexpr char kCheckedProperty[] = "_ornivel_accessible_checked";
constexpr char kExpandedProperty[] = "_ornivel_accessible_expanded";
constexpr char kProgressProperty[] = "_ornivel_accessible_progress";
constexpr char kLabelForProperty[] = "_ornivel_accessible_label_for";

// Both stay null until a maker registers; becameControl and installInterfaces do nothing until
// then.
Accessibility::Remaker g_remaker = nullptr;
Accessibility::Installer g_installer = nullptr;

// Three answers, not two: nullopt lets the reader fall back on the view's own state, while false
// overrides it.
std::optional<bool> flag(const QWidget* view, const char* name)
{
    const QVariant value = view ? view->property(name) : QVariant();
    return value.isValid() ? std::optional<bool>(value.toBool()) : std::nullopt;
}

// The bits in `changed` say which states changed, not what they are now. The new values come from
// the view's interface, so they must be stored before this is called.
void tellState(QWidget* view, QAccessible::State changed)
{
    if (!QAccessible::isActive()) return;
    QAccessibleStateChangeEvent event(view, changed);
    QAccessible::updateAccessibility(&event);
    // What Qt's bridge drops, sent as the state now reads.
    if (!changed.selected && !changed.expanded) return;
    // The direct signals need the value itself as well as the state's name, so it is read from the
    // interface; a view without a valid one sends none.
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(view);
    if (!object || !object->isValid()) return;
    const QAccessible::State now = object->state();
    if (changed.selected) AtSpiStateSignal::send(object, QStringLiteral("selected"), now.selected);
    if (changed.expanded) AtSpiStateSignal::send(object, QStringLiteral("expanded"), now.expanded);
}

// Sets the flag; true when it changed.
bool setFlag(QWidget* view, const char* name, bool on)
{
    // An unset flag equals neither true nor false, so a first setFlag(view, name, false) is stored
    // and counts as a change. A second one does not.
    if (!view || flag(view, name) == on) return false;
    view->setProperty(name, on);
    return true;
}

} // namespace

void Accessibility::setRemaker(Remaker remaker)
{
    g_remaker = remaker;
}

void Accessibility::setInstaller(Installer installer)
{
    g_installer = installer;
}

void Accessibility::installInterfaces()
{
    if (g_installer) g_installer();
}

void Accessibility::becameControl(QWidget* view)
{
    if (view && g_remaker) g_remaker(view);
}

void Accessibility::setRole(QWidget* view, Role role)
{
    if (!view || Accessibility::role(view) == role) return;
    view->setProperty(kRoleProperty, int(role));
    // Comes after the property is stored, so that an interface made anew here can already read the
    // new role.
    becameControl(view);
}

Accessibility::Role Accessibility::role(const QWidget* view)
{
    const QVariant value = view ? view->property(kRoleProperty) : QVariant();
    return value.isValid() ? Role(value.toInt()) : Role::Automatic;
}

void Accessibility::setSelected(QWidget* view, bool selected)
{
    // Stored even when the view is hidden; selectionChanged alone decides whether it is also told.
    if (setFlag(view, kSelectedProperty, selected)) selectionChanged(view);
}

void Accessibility::selectionChanged(QWidget* view)
{
    // Told once on show: a view made or laid out unseen is read as it shows.
    if (!view || !view->isVisible()) return;
    QAccessible::State changed;
    changed.selected = true;
    // Both are flagged because a choice drawn as selected also reads as checked.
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
    // Told whether or not the view is visible, unlike a selection. With only `checked` flagged,
    // tellState stops after Qt's own event.
    tellState(view, changed);
}

std::optional<bool> Accessibility::checked(const QWidget* view)
{
    return flag(view, kCheckedProperty);
}

void Accessibility::setExpanded(QWidget* view, bool expanded)
{
    if (!setFlag(view, kExpandedProperty, expanded)) return;
    QAccessible::State changed;
    changed.expanded = true;
    // The two states are opposites, so one change flips both.
    changed.collapsed = true;
    tellState(view, changed);
}

std::optional<bool> Accessibility::expanded(const QWidget* view)
{
    return flag(view, kExpandedProperty);
}

void Accessibility::interactionChanged(QWidget* view)
{
    if (!view) return;
    QAccessible::State changed;
    // A locked view reads as disabled and no longer focusable, so the two are told together.
    // Nothing is stored here: the interface works out the lock when asked.
    changed.disabled = true;
    changed.focusable = true;
    tellState(view, changed);
}

void Accessibility::setProgress(QWidget* view, double fraction)
{
    if (!view) return;
    // 1.3 becomes 1 and -0.2 becomes 0, while NaN and either infinity become 0. A NaN let through
    // would never equal itself, and each repeat would pass for a change.
    const double pinned = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    setRole(view, Role::ProgressBar);
    // Comes after setRole, so a view gets its role in any case. A first fraction of 0 still counts
    // as a change, since nothing was stored before.
    if (progress(view) == pinned) return;
    view->setProperty(kProgressProperty, pinned);
    if (!QAccessible::isActive()) return;
    // Read as the bar's description: a value would come with Increase and Decrease.
    QAccessibleEvent event(view, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

std::optional<double> Accessibility::progress(const QWidget* view)
{
    const QVariant value = view ? view->property(kProgressProperty) : QVariant();
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

void Accessibility::setName(QWidget* view, const QString& name)
{
    if (!view || view->accessibleName() == name) return;
    if (view->isVisible() || !QAccessible::isActive()) {
        view->setAccessibleName(name);
        return;
    }
    // Qt's setter tells every rename; nothing else runs on this thread meanwhile.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    view->setAccessibleName(name);
    QAccessible::installUpdateHandler(previous);
}

void Accessibility::announce(QWidget* view)
{
    if (!view || !QAccessible::isActive()) return;
    // Sent even for a hidden view, so that the reader drops the name it kept; the show event after
    // it goes out only when the view is visible.
    QAccessibleEvent renamed(view, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    if (!view->isVisible()) return;
    QAccessibleEvent event(view, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

void Accessibility::announceText(QWidget* within, const QString& text)
{
    if (!within || text.trimmed().isEmpty()) return;
    static const QString kNotice = QStringLiteral("_ornivel_accessible_notice");
    // Each parent keeps one notice, found by its object name among the direct children, so
    // repeated announcements reuse it instead of adding widgets.
    auto* notice = within->findChild<QWidget*>(kNotice, Qt::FindDirectChildrenOnly);
    if (!notice) {
        // A point that draws nothing and takes nothing: only a reader finds it.
        notice = new QWidget(within);
        notice->setObjectName(kNotice);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setGeometry(0, 0, 1, 1);
        // Set before the notice is first shown, so that it already reads as a notification when
        // its show event goes out.
        setRole(notice, Role::Notification);
    }
    // Line breaks and runs of spaces become single spaces. A new widget starts hidden, so the
    // first text takes the show() path below and later ones go through announce().
    notice->setAccessibleName(text.simplified());
    // Coming on show, it is read by that; on show already, it is read again.
    if (notice->isHidden()) notice->show();
    else announce(notice);
}

void Accessibility::nameByPlaceholder(QWidget* field, const QString& placeholder)
{
    if (!field) return;
    static constexpr char kNamedBy[] = "_ornivel_accessible_placeholder_name";
    const QString name = field->accessibleName();
    // The property remembers the name last given here. If "Search" is both the name and the
    // remembered one, a new placeholder "Find" replaces it; if the screen has since named the
    // field "City", the two differ and "City" stays.
    if (!name.isEmpty() && name != field->property(kNamedBy).toString()) return;
    const QString said = placeholder.simplified();
    field->setProperty(kNamedBy, said);
    field->setAccessibleName(said);
}

void Accessibility::setLabelFor(QWidget* text, QWidget* control)
{
    if (!text) return;
    // The QPointer turns null when the control is destroyed, so labelFor then returns null instead
    // of a dangling pointer. Passing a null control undoes an earlier link.
    text->setProperty(kLabelForProperty, QVariant::fromValue(QPointer<QWidget>(control)));
}

QWidget* Accessibility::labelFor(const QWidget* text)
{
    return text ? text->property(kLabelForProperty).value<QPointer<QWidget>>().data() : nullptr;
}

} // namespace ornivel
