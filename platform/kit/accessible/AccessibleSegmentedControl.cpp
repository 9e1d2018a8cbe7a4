/*
 * Presents a segmented control as a group whose children are made on demand. child() makes a
 * segment when it is first asked for, registers it and keeps its id in m_segments, through which
 * later calls, indexOfChild() and the destructor find it again. The group denies having the focus
 * itself, and focusChild() hands it to the selected segment.
 */
#include "platform/kit/accessible/AccessibleSegmentedControl.h"

#include "platform/kit/accessible/AccessibleSegment.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/views/SegmentedControl.h"

namespace ornivel {

AccessibleSegmentedControl::AccessibleSegmentedControl(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping) {}

AccessibleSegmentedControl::~AccessibleSegmentedControl()
{
    // Segments have no QObject whose end would make Qt drop them, so the group deletes them from
    // the registry itself.
    for (QAccessible::Id id : std::as_const(m_segments)) QAccessible::deleteAccessibleInterface(id);
}

SegmentedControl* AccessibleSegmentedControl::control() const
{
    return static_cast<SegmentedControl*>(widget());
}

QString AccessibleSegmentedControl::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        QStringList titles;
        for (int i = 0; i < control()->numberOfSegments(); ++i) titles << control()->titleForSegment(i);
        return titles.join(QStringLiteral(", "));
    }
    return QAccessibleWidget::text(t);
}

int AccessibleSegmentedControl::childCount() const
{
    return control()->numberOfSegments();
}

QAccessibleInterface* AccessibleSegmentedControl::child(int index) const
{
    // Checked before the kept ids, so that a segment made earlier is not handed out once the
    // control has fewer.
    if (index < 0 || index >= childCount()) return nullptr;
    // value() gives 0 for an index not yet in the map, and a registered id is never 0.
    if (const QAccessible::Id id = m_segments.value(index)) return QAccessible::accessibleInterface(id);
    auto* segment = new AccessibleSegment(control(), index);
    m_segments.insert(index, QAccessible::registerAccessibleInterface(segment));
    return segment;
}

int AccessibleSegmentedControl::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child) return -1;
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    // Matches by id; a segment past the present count is no child, though its id is still kept.
    for (auto it = m_segments.constBegin(); it != m_segments.constEnd(); ++it)
        if (it.value() == id && it.key() < childCount()) return it.key();
    return -1;
}

QAccessible::State AccessibleSegmentedControl::state() const
{
    // The focus a screen reader follows is on the selected segment: the group around the segments
    // is no stop of its own, and would read as a bare panel.
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = false;
    s.focused = false;
    if (UserInteraction::readsLocked(widget())) s.disabled = true;
    return s;
}

void AccessibleSegmentedControl::doAction(const QString& actionName)
{
    // Qt's own actions (the focus) reach no more than a click does.
    if (!UserInteraction::isCovered(widget())) QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface* AccessibleSegmentedControl::focusChild() const
{
    if (widget()->hasFocus() && control()->selectedSegmentIndex() >= 0) return child(control()->selectedSegmentIndex());
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* AccessibleSegmentedControl::childAt(int x, int y) const
{
    // Works in screen coordinates, as rect() does, and makes the segments it passes on the way to
    // a hit.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* segment = child(i); segment && segment->rect().contains(x, y)) return segment;
    return nullptr;
}

} // namespace ornivel
