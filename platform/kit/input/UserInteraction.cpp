#include "platform/kit/input/UserInteraction.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/PaintOpacity.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace ornivel {

namespace {

bool isFadedOutItself(const QWidget* w)
{
    if (PaintOpacity::of(w) <= 0.0) return true;
    auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(w->graphicsEffect());
    return effect && effect->isEnabled() && effect->opacity() <= 0.0;
}

QHash<const QWidget*, QPointer<QWidget>>& shownThroughs()
{
    static QHash<const QWidget*, QPointer<QWidget>> all;
    return all;
}

// Whether cover, a sibling stacked above holder (the view or one around it), stands over the
// view's middle as a click would find it.
bool covers(const QWidget* cover, const QWidget* holder, const QWidget* view)
{
    if (cover->isWindow() || !cover->isVisible() || cover->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    // Only a view over the whole of what holds the control: a badge or a bar beside it is no cover.
    if (!cover->geometry().contains(holder->geometry())) return false;
    if (const QWidget* through = shownThroughs().value(cover); through && (through == view || through->isAncestorOf(view)))
        return false;
    const QPoint at = view->mapTo(holder, view->rect().center()) + holder->pos() - cover->pos();
    const QRegion mask = cover->mask();
    return mask.isEmpty() || mask.contains(at);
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

bool UserInteraction::isCovered(const QWidget* view)
{
    if (!view) return false;
    for (const QWidget* holder = view; !holder->isWindow() && holder->parentWidget(); holder = holder->parentWidget()) {
        // Children stand in their stacking order, the last on top.
        const QObjectList& siblings = holder->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(holder) + 1; i < siblings.size(); ++i) {
            const QObject* sibling = siblings.at(i);
            if (sibling->isWidgetType() && covers(static_cast<const QWidget*>(sibling), holder, view)) return true;
        }
    }
    return false;
}

bool UserInteraction::takesPresses(const QWidget* view)
{
    return takesTouches(view) && !isCovered(view);
}

void UserInteraction::setShownThrough(QWidget* cover, QWidget* control)
{
    if (!cover) return;
    QHash<const QWidget*, QPointer<QWidget>>& all = shownThroughs();
    if (!control) {
        all.remove(cover);
        return;
    }
    if (!all.contains(cover)) QObject::connect(cover, &QObject::destroyed, [cover] { shownThroughs().remove(cover); });
    all.insert(cover, control);
}

QWidget* UserInteraction::shownThrough(const QWidget* cover)
{
    return shownThroughs().value(cover).data();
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
    if (shortcut) return !takesPresses(view);
    // Only what comes from the focus: a key handed to a view on purpose (an overlay that lets
    // the mouse through takes its own Escape) is that view's.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || (view != focus && !view->isAncestorOf(focus))) return false;
    if (takesPresses(view)) return false;
    // A press begun before the lock lets go without a click, as a touch would be cancelled.
    if (auto* button = qobject_cast<QAbstractButton*>(view); button && button->isDown() && event->type() == QEvent::KeyRelease)
        button->setDown(false);
    // Ignored, it goes on to the view around this one.
    event->ignore();
    return true;
}

} // namespace ornivel
