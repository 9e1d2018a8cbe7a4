/*
 * Maps the arrow keys to a direction times a step length, and claims shortcut overrides by asking
 * step() itself, so both agree on which keys count.
 */
#include "platform/kit/input/ArrowKeys.h"

#include <QKeyEvent>

namespace ornivel {

std::optional<ArrowKeys::Step> ArrowKeys::step(const QKeyEvent& key)
{
    QPointF direction;
    switch (key.key()) {
    case Qt::Key_Left: direction = {-1, 0}; break;
    case Qt::Key_Right: direction = {1, 0}; break;
    case Qt::Key_Up: direction = {0, -1}; break;
    case Qt::Key_Down: direction = {0, 1}; break;
    default: return std::nullopt;
    }
    // Arrow keys may carry the keypad flag, which would otherwise fail the modifier test below.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool resizes = modifiers & Qt::ControlModifier;
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) return std::nullopt;
    // Ctrl+Shift+Right gives by = (32, 0) with resizes set.
    return Step{direction * ((modifiers & Qt::ShiftModifier) ? kLargeStep : kStep), resizes};
}

bool ArrowKeys::claimsShortcut(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !step(*static_cast<QKeyEvent*>(event))) return false;
    event->accept();
    return true;
}

} // namespace ornivel
