/*
 * Describes one widget to assistive technology by the kind given at construction, reading
 * everything else from the widget at each query. The role can change during the widget's life, as
 * it depends on the tap, focus policy, size and name; the state and the offered actions ask for it
 * again, so a view that lost its tap also stops offering a press. Names fall back from the
 * accessible name to a title or the shown texts, and last to the tooltip.
 */
#include "platform/kit/AccessibleControl.h"

#include "platform/kit/Accessibility.h"
#include "platform/kit/Button.h"
#include "platform/kit/CollectionViewCell.h"
#include "platform/kit/KeyboardFocus.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"

#include <QAbstractButton>
#include <QLabel>

namespace ornivel {

namespace {

// The slot's place among the buttons directly under its parent, used as the index of its item in
// the bar. This holds only while the buttons are created in the order of the items.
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
    // The view is a backdrop from nine tenths of the window's area, compared in whole numbers: in
    // a 400 x 800 window, 400 x 720 just qualifies, as 2,880,000 equals 2,880,000. The 64-bit
    // casts keep the products from overflowing.
    return w != top && qint64(w->width()) * w->height() * 10 >= qint64(top->width()) * top->height() * 9;
}

bool AccessibleControl::isSelected() const
{
    switch (m_kind) {
    case Kind::Button:
        return static_cast<const Button*>(widget())->isSelected();
    case Kind::Tab:
        if (auto* bar = qobject_cast<TabBar*>(widget()->parentWidget())) return bar->selectedIndex() == tabIndex(widget());
        return false;
    case Kind::Cell:
        return static_cast<const CollectionViewCell*>(widget())->isSelected();
    case Kind::TapTarget:
        return false;
    }
    return false;
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    const QWidget* w = widget();
    if (t == QAccessible::Description) {
        if (!w->accessibleDescription().isEmpty()) return w->accessibleDescription();
        const QString tip = w->toolTip();
        // The tooltip may already serve as the name; giving it as the description too would have
        // it read twice. Asking for the name here cannot loop, as that branch never asks for the
        // description.
        return tip != text(QAccessible::Name) ? tip : QString();
    }
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    QString name;
    switch (m_kind) {
    case Kind::Button:
        name = static_cast<const Button*>(w)->currentTitle();
        if (name.isEmpty()) name = Accessibility::contentName(w);
        break;
    case Kind::Tab:
        if (auto* bar = qobject_cast<TabBar*>(w->parentWidget())) {
            // An index outside the list, such as -1, yields a null item, and the name then falls
            // through to the tooltip.
            TabBarItem* item = bar->items().value(tabIndex(w));
            if (item) name = !item->accessibilityLabel().isEmpty() ? item->accessibilityLabel() : item->title();
        }
        break;
    case Kind::Cell:
    case Kind::TapTarget:
        // A label that is itself the control must be asked directly, because contentName looks
        // only at a widget's children.
        if (auto* label = qobject_cast<const QLabel*>(w)) name = label->text();
        if (name.isEmpty()) name = Accessibility::contentName(w);
        break;
    }
    return name.isEmpty() ? w->toolTip() : name;
}

QAccessible::Role AccessibleControl::role() const
{
    switch (m_kind) {
    // Only a checkable button reads as a check box, and that role in turn selects the toggle
    // action.
    case Kind::Button:
        return static_cast<const QAbstractButton*>(widget())->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    case Kind::Tab:
        return QAccessible::PageTab;
    case Kind::Cell:
        // A tile that can be neither chosen nor told apart is decoration.
        if (widget()->focusPolicy() == Qt::NoFocus && text(QAccessible::Name).isEmpty()) return QAccessible::Client;
        return QAccessible::ListItem;
    case Kind::TapTarget:
        // A view whose tap went away reads as what it shows; a dim is not read at all.
        if (!KeyboardFocus::isTapTarget(widget()) || isBackdrop())
            return qobject_cast<const QLabel*>(widget()) ? QAccessible::StaticText : QAccessible::Client;
        return QAccessible::Button;
    }
    return QAccessible::Client;
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget()); button && button->isCheckable()) {
        s.checkable = true;
        s.checked = button->isChecked();
    }
    if (m_kind == Kind::Tab || m_kind == Kind::Cell) s.selectable = true;
    if (isSelected()) s.selected = true;
    // A tap target acting as a button is reported as focusable whatever its focus policy says.
    if (m_kind == Kind::TapTarget && role() == QAccessible::Button) s.focusable = true;
    return s;
}

QStringList AccessibleControl::actionNames() const
{
    // Decoration, backdrops and plain text offer no press of their own, only what the base class
    // adds. A checkable button offers toggle in place of press.
    QStringList names;
    if (role() != QAccessible::Client && role() != QAccessible::StaticText)
        names << (role() == QAccessible::CheckBox ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void AccessibleControl::doAction(const QString& actionName)
{
    QWidget* w = widget();
    // The offer is worked out again at the moment of the call, so a press on a view whose tap has
    // since gone is passed to the base class and clicks nothing here.
    if ((actionName != pressAction() && actionName != toggleAction()) || !actionNames().contains(actionName)) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!w->isEnabled()) return;
    // One click serves both press and toggle, since clicking a checkable button also changes its
    // check.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
    else KeyboardFocus::clickMiddle(w);
}

} // namespace ornivel
