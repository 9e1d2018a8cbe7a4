/*
 * Answers for one segment by asking its control afresh on each call, as nothing but the control
 * and an index is kept here. Title, place, state and press first pass isValid(), because the
 * control may have been destroyed or lost segments since the object was made.
 */
#include "platform/kit/accessible/AccessibleSegment.h"

#include "platform/kit/views/SegmentedControl.h"
#include "platform/kit/input/UserInteraction.h"

#include <QWidget>
#include <QWindow>

namespace ornivel {

AccessibleSegment::AccessibleSegment(SegmentedControl* control, int index) : m_control(control), m_index(index) {}

bool AccessibleSegment::isValid() const
{
    // With three segments cut to two, the object for index 2 turns invalid, and valid again if a
    // third is added.
    return m_control && m_index < m_control->numberOfSegments();
}

QWindow* AccessibleSegment::window() const
{
    return m_control ? m_control->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleSegment::parent() const
{
    return m_control ? QAccessible::queryAccessibleInterface(m_control.data()) : nullptr;
}

QString AccessibleSegment::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name) return {};
    return m_control->titleForSegment(m_index);
}

QRect AccessibleSegment::rect() const
{
    if (!isValid()) return {};
    const QRect local = m_control->segmentRect(m_index);
    return QRect(m_control->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State AccessibleSegment::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.checkable = true;
    s.checked = m_control->selectedSegmentIndex() == m_index;
    s.disabled = !m_control->isEnabled() || UserInteraction::readsLocked(m_control);
    s.invisible = !m_control->isVisible();
    s.focusable = !s.disabled && m_control->focusPolicy() != Qt::NoFocus;
    // The focus belongs to the whole control, so the selected segment alone reports it.
    s.focused = s.checked && m_control->hasFocus();
    return s;
}

void* AccessibleSegment::interface_cast(QAccessible::InterfaceType type)
{
    // The cast comes before the pointer becomes void*, since the action base lies at another
    // address than the start of the object.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccessibleSegment::actionNames() const
{
    return {pressAction()};
}

void AccessibleSegment::doAction(const QString& actionName)
{
    if (actionName != pressAction() || !isValid() || !UserInteraction::takesPresses(m_control)) return;
    // What a click on the segment does.
    m_control->choose(m_index);
}

} // namespace ornivel
