#include "platform/kit/focus/FocusHandOver.h"

#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/UserInteraction.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace ornivel {

FocusHandOver::FocusHandOver(QWidget* window, FocusRing* ring, std::function<QWidget*()> scope)
    : m_window(window), m_ring(ring), m_scope(std::move(scope))
{
}

void FocusHandOver::controlWent(QWidget* focused)
{
    QWidget* place = focused->isVisible() ? focused : focused->parentWidget();
    while (place && place != m_window && !place->isVisible()) place = place->parentWidget();
    KeyboardFocus::holdNowhere(m_window);
    m_anchor = place != m_window ? place : nullptr;
    m_disabled = focused->isVisible() ? focused : nullptr;
    // Whichever way it was pressed (a key, a click, a screen reader's Press), a control that went
    // away by itself (a clear button once the text is gone), its screen still on show, hands the
    // keys on once what removed it has put its own controls in place (the upload that follows a
    // removed picture): unless that puts the focus somewhere (a collection's cell drawn anew for
    // the same item), to the control after it, else the one before it, so that the next Tab
    // goes on from there, not from the top.
    const bool byItself = focused->parentWidget() && focused->parentWidget()->isVisible();
    if (byItself && !FocusRows::isRow(focused)) {
        m_going = focused;
        QTimer::singleShot(0, m_window, [this, gone = QPointer<QWidget>(focused)] {
            if (m_going == gone) m_going = nullptr;
            if (!gone || !KeyboardFocus::heldNowhere(m_window)) return;
            handTo(UserInteraction::takesTouches(gone) ? gone.data() : successorOf(gone));
        });
    } else if (QWidget* row = byItself ? nullptr : hiddenRowOf(focused)) {
        // It went with the row around it (the thumbs once Bad is chosen), its screen still on
        // show: once what replaces the row is laid out, the control after where the row stood.
        QTimer::singleShot(0, m_window, [this, gone = QPointer<QWidget>(focused), row = QPointer<QWidget>(row)] {
            if (!gone || !row || !KeyboardFocus::heldNowhere(m_window)) return;
            // A row taken out of the window meanwhile (a bar's item of a screen that left) is no
            // place to go on from: what moved the screens places the focus.
            if (!m_window->isAncestorOf(row)) return;
            // A row shown again is a cell drawn anew: the same control, else the one after it.
            handTo(row->isVisible() ? (gone->isVisible() ? gone.data() : successorOf(gone))
                                    : successorOf(gone, row->mapTo(m_window, QPoint(0, 0)) - QPoint(0, 1)));
        });
    } else if (!FocusRows::isRow(focused)) {
        // The view around it went with it (its cell drawn anew): once that has settled, the
        // control after it where it stays hidden (a feedback button once the picture has its
        // feedback), unless the focus has found its place meanwhile.
        QTimer::singleShot(0, m_window, [this, gone = QPointer<QWidget>(focused)] {
            if (!gone || !KeyboardFocus::heldNowhere(m_window) || !gone->parentWidget() || !gone->parentWidget()->isVisible()) return;
            handTo(gone->isVisible() ? gone.data() : successorOf(gone));
        });
    }
}

void FocusHandOver::handTo(QWidget* target)
{
    if (!target || !UserInteraction::takesTouches(target)) return;
    target->setFocus(Qt::OtherFocusReason);
    // The ring only where the keyboard was in use; after a click the focus moves unseen.
    if (m_keyboardLast) m_ring->follow(target);
}

QWidget* FocusHandOver::anchor(const QWidget* scope) const
{
    return m_anchor && scope && scope->isAncestorOf(m_anchor) ? m_anchor.data() : nullptr;
}

void FocusHandOver::controlDisabled(QWidget* control)
{
    if (control && control->isVisible() && m_window->isAncestorOf(control)) m_disabled = control;
}

QWidget* FocusHandOver::opener() const
{
    QWidget* focused = QApplication::focusWidget();
    // A list reloaded by the press that opens this (a chosen item redrawn) has yet to draw its
    // rows anew: once drawn, the row for the same item holds the keys, which the row that held
    // them may no longer show.
    if (FocusRows* rows = FocusRows::around(focused)) {
        rows->settleRows();
        focused = QApplication::focusWidget();
    }
    if (focused && focused != m_window && m_window->isAncestorOf(focused)) return focused;
    QWidget* clicked = KeyboardFocus::clickedForKey();
    if (clicked && m_window->isAncestorOf(clicked)) return clicked;
    if ((!focused || focused == m_window) && m_disabled && m_window->isAncestorOf(m_disabled) && m_disabled->isVisible()) return m_disabled;
    return nullptr;
}

void FocusHandOver::returnFocus(QWidget* opener)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != m_window && focused->isVisible()) return;
    QWidget* scope = m_scope();
    const bool takesIt = opener && m_window->isAncestorOf(opener) && UserInteraction::takesTouches(opener) && scope && scope->isAncestorOf(opener);
    if (!takesIt) {
        if (focused && focused != m_window) return;
        // The opener went from its place while what it opened was on show (the upload replaced
        // by the picture it brought): the control after where it stood, as when it goes away
        // under the keys. A row is drawn anew by its list, which gives it the keys itself.
        const bool wentByItself = opener && !opener->isVisible() && !FocusRows::isRow(opener) && opener->parentWidget() &&
                                  opener->parentWidget()->isVisible() && scope && KeyboardFocus::isWithin(scope, opener);
        if (QWidget* successor = wentByItself ? successorOf(opener) : nullptr; successor && UserInteraction::takesTouches(successor)) {
            handTo(successor);
            return;
        }
        // The focus went with the screen that left, and its opener went with a screen of its
        // own (a progress screen presented by a screen pushed over the opener's): the first
        // control on top takes it, as on a pushed screen. An opener that went with its cell or
        // its row is handed over to the control after it instead.
        const bool handedOver = opener && ((opener->parentWidget() && opener->parentWidget()->isVisible()) || hiddenRowOf(opener));
        if (!handedOver) focusTopAfterOverlay();
        return;
    }
    if (qobject_cast<QLineEdit*>(opener) || qobject_cast<QPlainTextEdit*>(opener) || qobject_cast<QTextEdit*>(opener)) return;
    opener->setFocus(Qt::OtherFocusReason);
    KeyboardFocus::scrollIntoView(opener);
}

void FocusHandOver::focusTopAfterOverlay()
{
    QWidget* scope = m_scope();
    QWidget* focused = QApplication::focusWidget();
    // Left with the window, or with a screen's whole view: the first control on top. Not while
    // a control that went away by itself (a tip's button, answered as its tip closed) has yet to
    // hand the keys to the one after it.
    if (!scope || (focused && focused != m_window && !KeyboardFocus::isScreenView(focused) && focused->isVisible())) return;
    if (KeyboardFocus::heldNowhere(m_window) && m_going && KeyboardFocus::isWithin(scope, m_going)) return;
    if (QWidget* first = KeyboardFocus::firstControl(scope)) {
        first->setFocus(Qt::OtherFocusReason);
        if (m_keyboardLast) m_ring->follow(first);
    }
}

namespace {
// How often, and how many times, a presentation holding the focus itself looks for its first control.
constexpr int kArrivalRetryMs = 40;
constexpr int kArrivalRetries = 50;
} // namespace

void FocusHandOver::arrive(QWidget* place, QWidget* screenView)
{
    if (!place) return;
    const auto placeFocus = [this, layer = QPointer<QWidget>(place), screen = QPointer<QWidget>(screenView)](bool again) {
        if (!layer || !screen || !layer->isVisible()) return true;
        // Laid over since (a consent form over every screen): that holds the keys, and gives them
        // to what is on top as it goes.
        if (m_scope() != layer) return true;
        // Focus on a screen's whole view is no place of its own either (it holds the keys).
        QWidget* focused = QApplication::focusWidget();
        const bool onContainer = focused == layer || KeyboardFocus::isScreenView(focused);
        if (layer->isAncestorOf(focused) && !onContainer) return true;
        // On a control, so that a screen reader starts on something to press; else the screen
        // until a control comes.
        QWidget* target = KeyboardFocus::firstControl(layer);
        if (!target && onContainer && layer->isAncestorOf(focused)) return false;
        if (target) {
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Again: only while nothing else took the focus meanwhile.
        if (again && focused && focused != layer->window()) return true;
        target = screen->focusPolicy() == Qt::NoFocus ? layer.data() : screen.data();
        target->setFocus(Qt::OtherFocusReason);
        return false;
    };
    placeFocus(false);
    // Once more after what the appearance started has run (a screen that focuses its own view as
    // it appears), and while the presentation holds the focus itself, until its first control
    // comes in.
    auto* retry = new QTimer(place);
    retry->setInterval(kArrivalRetryMs);
    QObject::connect(retry, &QTimer::timeout, place, [retry, placeFocus, tries = 0]() mutable {
        if (placeFocus(tries > 0) || ++tries >= kArrivalRetries) {
            retry->stop();
            retry->deleteLater();
        } else if (tries == 1) {
            retry->start(kArrivalRetryMs);
        }
    });
    retry->setSingleShot(false);
    retry->start(0);
}

QWidget* FocusHandOver::hiddenRowOf(QWidget* gone) const
{
    // The outermost hidden view around it below the first one on show, unless that is a screen's
    // whole view (a screen that left is no row).
    QWidget* row = nullptr;
    for (QWidget* w = gone->parentWidget(); w && w != m_window && !w->isVisible(); w = w->parentWidget()) {
        if (KeyboardFocus::isScreenView(w) || KeyboardFocus::holdsScreens(w)) return nullptr;
        row = w;
    }
    QWidget* shown = row ? row->parentWidget() : nullptr;
    QWidget* scope = m_scope();
    return shown && shown->isVisible() && scope && (scope == shown || scope->isAncestorOf(shown)) ? row : nullptr;
}

QWidget* FocusHandOver::successorOf(QWidget* gone, std::optional<QPoint> from) const
{
    QWidget* scope = m_scope();
    if (!scope || !KeyboardFocus::isWithin(scope, gone)) return nullptr;
    // Where it stood, in reading order (as Tab reads, by the middles): down the screen, then
    // along its row.
    const QPoint at = from.value_or(gone->mapTo(m_window, gone->rect().center()));
    const auto after = [&at, this](QWidget* w) {
        const QPoint p = w->mapTo(m_window, w->rect().center());
        return p.y() > at.y() || (p.y() == at.y() && p.x() > at.x());
    };
    // A text field would begin editing on its own: the keys pass it by (a clear button's box,
    // whose middle lies below the button).
    const auto typesText = [](const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
    };
    const QList<QWidget*> order = KeyboardFocus::tabOrder(scope);
    QWidget* before = nullptr;
    for (QWidget* w : order) {
        if (w == gone || typesText(w)) continue;
        if (after(w)) return w;
        before = w;
    }
    return before;
}

} // namespace ornivel
