/*
 * Reads a shown text as read-only static text and ties it to the control it belongs to. The
 * relation is worked out on each query, from the label set through Accessibility first and from
 * the parent chain otherwise, so nothing is cached here.
 */
#include "platform/kit/accessible/AccessibleText.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/PlainText.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QAbstractButton>
#include <QLabel>

namespace ornivel {

AccessibleText::AccessibleText(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

QWidget* AccessibleText::owningControl(const QWidget* view, const QWidget* within)
{
    // The walk starts at the view itself and stops before `within`, so the nearest match wins and
    // `within` is never returned.
    for (QWidget* w = const_cast<QWidget*>(view); w && w != within; w = w->parentWidget())
        if (qobject_cast<QAbstractButton*>(w) || KeyboardFocus::isTapTarget(w) || qobject_cast<CollectionViewCell*>(w))
            return w;
    return nullptr;
}

QString AccessibleText::text(QAccessible::Text t) const
{
    // A name given to the widget wins over the label's text; a widget that is no QLabel and has no
    // name reads empty.
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
    const auto* label = qobject_cast<const QLabel*>(widget());
    return label ? plainTextOf(label) : QString();
}

QAccessible::State AccessibleText::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> AccessibleText::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if (!(match & QAccessible::Labelled)) return related;
    QWidget* control = Accessibility::labelFor(widget());
    if (!control) control = owningControl(widget());
    // With no control, or none that yields an interface, the base class's relations go back
    // unchanged.
    if (QAccessibleInterface* owner = control ? QAccessible::queryAccessibleInterface(control) : nullptr)
        related.append({owner, QAccessible::Labelled});
    return related;
}

} // namespace ornivel
