#include "platform/kit/input/UserInteraction.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/PaintOpacity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace ornivel {

namespace {

bool isFadedOutItself(const QWidget* w)
{
    if (PaintOpacity::of(w) <= 0.0) return true;
    auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect && effect->isEnabled() && effect->opacity() <= 0.0;
}

} // namespace

bool UserInteraction::isEnabled(const QWidget* view)
{
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_TransparentForMouseEvents) || isFadedOutItself(w)) return false;
        if (w->isWindow()) break;
    }
    return view != nullptr;
}

bool UserInteraction::isFadedOut(const QWidget* view)
{
    for (const QWidget* w = view; w && !w->isWindow(); w = w->parentWidget())
        if (isFadedOutItself(w)) return true;
    return false;
}

bool UserInteraction::takesTouches(const QWidget* view)
{
    return view && view->isVisible() && view->isEnabled() && isEnabled(view);
}

void UserInteraction::setEnabled(QWidget* view, bool enabled)
{
    if (!view || view->testAttribute(Qt::WA_TransparentForMouseEvents) == !enabled) return;
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    Accessibility::interactionChanged(view);
}

bool UserInteraction::holdsBack(QObject* watched, QEvent* event, const QWidget* window)
{
    if (!watched->isWidgetType()) return false;
    bool shortcut = false;
    switch (event->type()) {
    case QEvent::Shortcut:
        shortcut = true;
        break;
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        break;
    default:
        return false;
    }
    auto* view = static_cast<QWidget*>(watched);
    if (view->window() != window) return false;
    if (shortcut) return !takesTouches(view);
    // Only what comes from the focus: a key handed to a view on purpose (an overlay that lets
    // the mouse through takes its own Escape) is that view's.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || (view != focus && !view->isAncestorOf(focus))) return false;
    if (takesTouches(view)) return false;
    // A press begun before the lock lets go without a click, as a touch would be cancelled.
    if (auto* button = qobject_cast<QAbstractButton*>(view); button && button->isDown() && event->type() == QEvent::KeyRelease)
        button->setDown(false);
    // Ignored, it goes on to the view around this one.
    event->ignore();
    return true;
}

} // namespace ornivel
