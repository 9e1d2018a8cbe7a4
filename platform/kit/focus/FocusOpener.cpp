/*
 * Remembers the control that had the focus and finds it again later, even when its widget has been
 * replaced. The constructor records a marked place around the control, or else the item of the
 * list row it stands in, or else just the widget; control() then searches with inPlace() or
 * inList() to match. The mark from setRemakesControls() is read only in the constructor, so it
 * must be set before an opener is built.
 */
#include "platform/kit/focus/FocusOpener.h"

#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/focus/KeyboardFocus.h"

#include "platform/kit/input/UserInteraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QTextEdit>

namespace ornivel {

namespace {
constexpr char kRemakesControls[] = "ornivelRemakesControls";
} // namespace

void FocusOpener::setRemakesControls(QWidget* place)
{
    if (place) place->setProperty(kRemakesControls, true);
}

void FocusOpener::pressFrom(QWidget* control)
{
    if (!control || !UserInteraction::takesTouches(control) || !control->isVisible()) return;
    // Qt reports the end of the proxy chain as the focus widget, so the comparison and the text
    // field tests must look at that one.
    QWidget* target = control;
    while (target->focusProxy()) target = target->focusProxy();
    if (target == QApplication::focusWidget() || qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target)
        || qobject_cast<QTextEdit*>(target))
        return;
    target->setFocus(Qt::OtherFocusReason);
}

FocusOpener::FocusOpener(QWidget* control) : m_control(control), m_name(control ? control->objectName() : QString())
{
    // The nearest marked place wins, and the search for a row is then skipped. The middle is kept
    // in the place's coordinates, as the control may be gone when it is needed.
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->property(kRemakesControls).toBool()) {
            m_place = w;
            m_middle = control->mapTo(w, control->rect().center());
            return;
        }
    }
    QWidget* row = nullptr;
    for (QWidget* w = control; w && !row; w = w->parentWidget())
        if (FocusRows::isRow(w)) row = w;
    if (FocusRows* rows = row ? FocusRows::around(row) : nullptr) {
        m_list = dynamic_cast<QWidget*>(rows);
        m_row = row;
        m_item = rows->itemOfRow(row);
    }
}

QWidget* FocusOpener::control() const
{
    if (m_place) return m_control && m_place->isAncestorOf(m_control) ? m_control.data() : inPlace();
    if (m_item) return inList();
    return m_control;
}

QWidget* FocusOpener::inPlace() const
{
    // Made anew: the control of the same name in its place, else the one of that name, else
    // (it had none) the one in its place.
    QWidget* named = nullptr;
    int sameName = 0;
    for (QWidget* w : KeyboardFocus::tabOrder(m_place)) {
        const bool there = QRect(w->mapTo(m_place, QPoint(0, 0)), w->size()).contains(m_middle);
        if (w->objectName() != m_name) continue;
        if (there) return w;
        named = w;
        ++sameName;
    }
    // A name found away from the old middle counts only when it is unique: two such controls give
    // null rather than a guess.
    return !m_name.isEmpty() && sameName == 1 ? named : nullptr;
}

QWidget* FocusOpener::inList() const
{
    auto* rows = dynamic_cast<FocusRows*>(m_list.data());
    if (!rows) return nullptr;
    // Reloaded meanwhile, the row may stand for another item now: the row drawn for the same one.
    if (m_row && m_control && rows->itemOfRow(m_row) == m_item) return m_control;
    QWidget* row = rows->rowOfItem(*m_item);
    if (!row || m_control == m_row) return row;
    if (m_name.isEmpty()) return nullptr;
    for (QWidget* w : row->findChildren<QWidget*>(m_name))
        if (w->isVisible()) return w;
    return nullptr;
}

} // namespace ornivel
