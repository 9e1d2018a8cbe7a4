#include "platform/kit/lists/CellFocusKeeper.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace ornivel {

void CellFocusKeeper::hold(const QWidget* cell, const IndexPath& path)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != cell && !cell->isAncestorOf(focused))) return;
    QStringList names;
    for (QWidget* w = focused; w != cell; w = w->parentWidget()) names.prepend(w->objectName());
    m_heldFocus = HeldFocus{path, names};
}

void CellFocusKeeper::restore(const std::function<QWidget*(const IndexPath&)>& cellFor)
{
    const std::optional<HeldFocus> held = std::exchange(m_heldFocus, std::nullopt);
    if (!held) return;
    QWidget* target = cellFor(held->item);
    for (const QString& name : held->names)
        if (target) target = name.isEmpty() ? nullptr : target->findChild<QWidget*>(name);
    if (!target) return;
    // Unless the focus found a place of its own meanwhile. A cell shows what it holds as its
    // item is configured, which may be a turn later.
    const auto refocus = [](QWidget* control) {
        const QWidget* now = QApplication::focusWidget();
        if (now && now != control->window() && now->isVisible()) return true;
        if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus) return false;
        control->setFocus(Qt::OtherFocusReason);
        return true;
    };
    if (!refocus(target)) QTimer::singleShot(0, target, [refocus, target] { refocus(target); });
}

} // namespace ornivel
