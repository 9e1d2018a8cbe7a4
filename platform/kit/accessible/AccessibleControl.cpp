#include "platform/kit/accessible/AccessibleControl.h"

#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/focus/FocusOpener.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/lists/ItemDeletion.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/base/PlainText.h"
#include "platform/kit/controllers/TabBar.h"
#include "platform/kit/controllers/TabBarItem.h"
#include "platform/kit/input/UserInteraction.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <optional>

namespace ornivel {

namespace {

// Faded out to nothing, itself or around it: not drawn, so not read, as a view at alpha 0 is not
// on the phone.
bool isFadedOut(const QWidget* view)
{
    return UserInteraction::isFadedOut(view);
}

// A long press (a right-click, the Menu key) opens something more of this control.
bool opensMenu(const QWidget* view)
{
    if (auto* cell = qobject_cast<const CollectionViewCell*>(view); cell && ItemDeletion::opensMenu(cell)) return true;
    for (const LongPressGestureRecognizer* press : view->findChildren<LongPressGestureRecognizer*>(Qt::FindDirectChildrenOnly))
        if (press->view() == view && press->isEnabled() && press->minimumPressDuration() > 0) return true;
    return false;
}

int tabIndex(const QWidget* slot)
{
    const QWidget* bar = slot->parentWidget();
    return bar ? int(bar->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly).indexOf(slot)) : -1;
}

} // namespace

AccessibleControl::AccessibleControl(QWidget* widget, Kind kind) : QAccessibleWidget(widget), m_kind(kind) {}

bool AccessibleControl::isBackdrop() const
{
    const QWidget* w = widget();
    const QWidget* top = w->window();
    // A stop of Tab is a control, however large; only a view the keyboard passes by can be a dim.
    if (w->focusPolicy() & Qt::TabFocus) return false;
    return w != top && qint64(w->width()) * w->height() * 10 >= qint64(top->width()) * top->height() * 9;
}

bool AccessibleControl::isSelected() const
{
    if (const std::optional<bool> drawn = Accessibility::selected(widget())) return *drawn;
    switch (m_kind) {
    case Kind::Button:
        if (auto* button = qobject_cast<const Button*>(widget())) return button->isSelected();
        return false;
    case Kind::Tab:
        if (auto* bar = qobject_cast<TabBar*>(widget()->parentWidget())) return bar->selectedIndex() == tabIndex(widget());
        return false;
    case Kind::Cell:
        return static_cast<const CollectionViewCell*>(widget())->isSelected();
    case Kind::TapTarget:
    case Kind::View:
        return false;
    }
    return false;
}

bool AccessibleControl::isCheckable() const
{
    switch (Accessibility::role(widget())) {
    case Accessibility::Role::CheckBox:
    case Accessibility::Role::ToggleButton:
    case Accessibility::Role::RadioButton:
        return true;
    default:
        break;
    }
    if (Accessibility::checked(widget())) return true;
    auto* button = qobject_cast<const QAbstractButton*>(widget());
    return button && button->isCheckable();
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    const QWidget* w = widget();
    if (t == QAccessible::Description) {
        if (!w->accessibleDescription().isEmpty()) return w->accessibleDescription();
        // How far a bar has gone, read with it.
        if (Accessibility::progress(w)) return text(QAccessible::Value);
        const QString tip = plainTextOf(w->toolTip());
        return tip != text(QAccessible::Name) ? tip : QString();
    }
    if (t == QAccessible::Value) {
        if (const std::optional<double> done = Accessibility::progress(w)) return QStringLiteral("%1%").arg(qRound(*done * 100));
    }
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    QString name;
    switch (m_kind) {
    case Kind::Button:
        if (auto* button = qobject_cast<const Button*>(w)) name = withoutBreakMarks(button->currentTitle());
        else name = withoutBreakMarks(static_cast<const QAbstractButton*>(w)->text());
        if (name.isEmpty()) name = ControlContent::contentName(w);
        break;
    case Kind::Tab:
        if (auto* bar = qobject_cast<TabBar*>(w->parentWidget())) {
            TabBarItem* item = bar->items().value(tabIndex(w));
            if (item) name = !item->accessibilityLabel().isEmpty() ? item->accessibilityLabel() : item->title();
        }
        break;
    case Kind::Cell:
    case Kind::TapTarget:
        if (auto* label = qobject_cast<const QLabel*>(w)) name = plainTextOf(label);
        if (name.isEmpty()) name = ControlContent::contentName(w);
        break;
    case Kind::View:
        if (auto* label = qobject_cast<const QLabel*>(w)) name = plainTextOf(label).simplified();
        if (name.isEmpty()) name = ControlContent::contentName(w);
        break;
    }
    return name.isEmpty() ? plainTextOf(w->toolTip()) : name;
}

QAccessible::Role AccessibleControl::role() const
{
    switch (Accessibility::role(widget())) {
    case Accessibility::Role::Image: return QAccessible::Graphic;
    case Accessibility::Role::Heading: return QAccessible::Heading;
    case Accessibility::Role::CheckBox: return QAccessible::CheckBox;
    // No role of Qt's tells a screen reader a button's on or off but a check box's: read as a
    // push button, a toggle would say nothing of its state.
    case Accessibility::Role::ToggleButton: return QAccessible::CheckBox;
    case Accessibility::Role::RadioButton: return QAccessible::RadioButton;
    case Accessibility::Role::PageTab: return QAccessible::PageTab;
    case Accessibility::Role::Canvas: return QAccessible::Canvas;
    case Accessibility::Role::Notification: return QAccessible::Notification;
    case Accessibility::Role::Group: return QAccessible::Grouping;
    case Accessibility::Role::ProgressBar: return QAccessible::ProgressBar;
    case Accessibility::Role::Dialog: return QAccessible::Dialog;
    case Accessibility::Role::Message: return QAccessible::StaticText;
    case Accessibility::Role::Automatic: break;
    }
    return ownRole();
}

QAccessible::Role AccessibleControl::ownRole() const
{
    switch (m_kind) {
    case Kind::Button:
        return static_cast<const QAbstractButton*>(widget())->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    case Kind::Tab:
        return QAccessible::PageTab;
    case Kind::Cell:
        // A tile that can be neither chosen nor told apart is decoration.
        if (widget()->focusPolicy() == Qt::NoFocus && text(QAccessible::Name).isEmpty()) return QAccessible::Client;
        // A tile around a control of its own is its frame.
        if (ControlContent::isHollow(widget())) return QAccessible::Client;
        return QAccessible::ListItem;
    case Kind::TapTarget:
        // A view whose tap went away reads as what it shows; a dim is not read at all.
        if (!KeyboardFocus::isTapTarget(widget()) || isBackdrop())
            return qobject_cast<const QLabel*>(widget()) ? QAccessible::StaticText : QAccessible::Client;
        return QAccessible::Button;
    case Kind::View:
        return QAccessible::Client;
    }
    return QAccessible::Client;
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (isCheckable()) {
        auto* button = qobject_cast<const QAbstractButton*>(widget());
        s.checkable = true;
        // Else a button's own check, else what is drawn as selected: a choice drawn as chosen
        // reads as checked, as a radio button does, and a kit button's selected picture as a
        // toggle that is on.
        if (const std::optional<bool> drawn = Accessibility::checked(widget())) s.checked = *drawn;
        else if (button && button->isCheckable()) s.checked = button->isChecked();
        else s.checked = isSelected();
    }
    if (const std::optional<bool> open = Accessibility::expanded(widget())) {
        s.expandable = true;
        s.expanded = *open;
        s.collapsed = !*open;
    }
    if (m_kind == Kind::Tab || m_kind == Kind::Cell || role() == QAccessible::PageTab) s.selectable = true;
    if (isSelected()) s.selected = true;
    if (m_kind == Kind::TapTarget && ownRole() == QAccessible::Button) s.focusable = true;
    if (m_kind == Kind::Cell && ownRole() == QAccessible::Client) s.focusable = false;
    // Read with the dialog it describes, not on its own.
    if (isFadedOut(widget()) || Accessibility::role(widget()) == Accessibility::Role::Message) {
        s.invisible = true;
        s.focusable = false;
    }
    // What lets touches through, or lies under another screen, is no control now, whatever Qt's
    // enabled flag says.
    if (UserInteraction::readsLocked(widget())) {
        s.disabled = true;
        s.focusable = false;
        s.focused = false;
    }
    return s;
}

QStringList AccessibleControl::actionNames() const
{
    QStringList names;
    const QAccessible::Role own = ownRole();
    // A heading or a picture is pressed only where a tap or a click does something, or where the
    // keyboard stops to choose it (a cell of its collection).
    const Accessibility::Role given = Accessibility::role(widget());
    const bool chosenByKeys = m_kind == Kind::Cell && (widget()->focusPolicy() & Qt::TabFocus);
    // A button drawn as a picture inside a control (a row's chevron), which takes no touches of
    // its own, is that picture.
    const bool ownButton = qobject_cast<const QAbstractButton*>(widget()) && !widget()->testAttribute(Qt::WA_TransparentForMouseEvents);
    const bool passive = (given == Accessibility::Role::Heading || given == Accessibility::Role::Image ||
                          given == Accessibility::Role::Notification) &&
                         !KeyboardFocus::isTapTarget(widget()) && !ownButton && !chosenByKeys;
    // A row of a list that selects nothing (it only holds controls of its own, or text) is read,
    // never pressed: a press in its middle would land on whichever control stands there.
    const bool inertCell = m_kind == Kind::Cell && !chosenByKeys && !KeyboardFocus::isTapTarget(widget());
    if (m_kind != Kind::View && !passive && !inertCell && own != QAccessible::Client && own != QAccessible::StaticText) {
        // A switch or a check box toggles, and is pressed as a screen reader presses any control:
        // either flips it once, as a click does.
        if (isCheckable() && role() != QAccessible::RadioButton) names << toggleAction();
        names << pressAction();
    }
    // A row a right-click deletes offers its menu even where the row itself does nothing on a press.
    if ((!names.isEmpty() || m_kind == Kind::Cell) && opensMenu(widget())) names << showMenuAction();
    return names + QAccessibleWidget::actionNames();
}

QList<QAccessibleInterface*> AccessibleControl::ownChildren() const
{
    const QList<QWidget*> beside = m_kind == Kind::Cell ? ControlContent::besideControls(widget()) : QList<QWidget*>();
    QList<QAccessibleInterface*> children;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface* child = QAccessibleWidget::child(i);
        if (child && !beside.contains(qobject_cast<QWidget*>(child->object()))) children << child;
    }
    return children;
}

QAccessibleInterface* AccessibleControl::parent() const
{
    // Read beside its choice: in the list that holds the choice.
    QWidget* holder = widget()->parentWidget();
    if (qobject_cast<CollectionViewCell*>(holder) && holder->parentWidget() && ControlContent::besideControls(holder).contains(widget()))
        return QAccessible::queryAccessibleInterface(holder->parentWidget());
    return QAccessibleWidget::parent();
}

int AccessibleControl::childCount() const
{
    return m_kind == Kind::Cell ? int(ownChildren().size()) : QAccessibleWidget::childCount();
}

QAccessibleInterface* AccessibleControl::child(int index) const
{
    if (m_kind != Kind::Cell) return QAccessibleWidget::child(index);
    const QList<QAccessibleInterface*> children = ownChildren();
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
}

int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const
{
    if (m_kind != Kind::Cell) return QAccessibleWidget::indexOfChild(child);
    return int(ownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
}

void AccessibleControl::doAction(const QString& actionName)
{
    QWidget* w = widget();
    // Nothing a click could not reach is pressed, menu opened or focused, by whatever path.
    if (UserInteraction::isCovered(w)) return;
    if (actionName == showMenuAction() && actionNames().contains(actionName)) {
        if (!UserInteraction::takesTouches(w)) return;
        FocusOpener::pressFrom(w);
        // As the Menu key asks for it: at the control's middle; an item's, for the item there
        // wherever the focus is.
        const QPoint middle = w->rect().center();
        const auto reason = qobject_cast<const CollectionViewCell*>(w) ? QContextMenuEvent::Other : QContextMenuEvent::Keyboard;
        QContextMenuEvent menu(reason, middle, w->mapToGlobal(middle), Qt::NoModifier);
        QCoreApplication::sendEvent(w, &menu);
        return;
    }
    if ((actionName != pressAction() && actionName != toggleAction()) || !actionNames().contains(actionName)) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!UserInteraction::takesTouches(w)) return;
    // What the press opens gives the keys back to this control when it closes.
    FocusOpener::pressFrom(w);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->click();
        return;
    }
    // A click counts only where it lands in sight: a cell cut by its strip's edge comes in first,
    // as it would for the keyboard's focus.
    const QPointer<QWidget> target = w;
    KeyboardFocus::scrollIntoView(w);
    if (target) KeyboardFocus::clickMiddle(target);
}

} // namespace ornivel
