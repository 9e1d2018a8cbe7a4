#include "platform/kit/focus/ClickFocus.h"

#include "platform/kit/focus/FocusHandOver.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/UserInteraction.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace ornivel {

namespace {

// The control a click reached, or the one around it, below the place that took the focus.
QWidget* controlClicked(QWidget* clicked, const QWidget* place)
{
    for (QWidget* w = clicked; w && w != place; w = w->parentWidget())
        if (qobject_cast<const QAbstractButton*>(w) || KeyboardFocus::isTapTarget(w) ||
            ((w->focusPolicy() & Qt::TabFocus) && !ClickFocus::isPlace(w)))
            return UserInteraction::takesTouches(w) ? w : nullptr;
    return nullptr;
}

} // namespace

ClickFocus::ClickFocus(QWidget* window, FocusHandOver& handOver) : QObject(window), m_window(window), m_handOver(handOver)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) { m_previous = old; });
}

bool ClickFocus::isPlace(const QWidget* widget)
{
    if (!widget) return false;
    if (KeyboardFocus::holdsScreens(widget) || KeyboardFocus::isScreenView(widget)) return true;
    return qobject_cast<const QAbstractScrollArea*>(widget) && !qobject_cast<const QPlainTextEdit*>(widget) &&
           !qobject_cast<const QTextEdit*>(widget);
}

void ClickFocus::handOnIfGone(QWidget* control)
{
    const auto keysLeftNowhere = [this] {
        QWidget* focused = QApplication::focusWidget();
        return !focused || focused == m_window;
    };
    const auto wentByItself = [this](const QWidget* c) {
        return c && !c->isVisible() && c->parentWidget() && c->parentWidget()->isVisible() && m_window->isAncestorOf(c);
    };
    // At once where the keys are already nowhere, before an overlay that closes with it gives
    // them to the first control on top; else once what the click started on this turn has run.
    if (keysLeftNowhere()) {
        if (wentByItself(control)) m_handOver.controlWent(control);
        return;
    }
    QTimer::singleShot(0, this, [control = QPointer<QWidget>(control), keysLeftNowhere, wentByItself, this] {
        if (keysLeftNowhere() && wentByItself(control)) m_handOver.controlWent(control);
    });
}

bool ClickFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press passed on to the views around the one it reached is the same press.
        if (event == m_press || !watched->isWidgetType() || KeyboardFocus::isClicking()) break;
        m_press = event;
        m_clicked = nullptr;
        m_pressed = m_window->isAncestorOf(static_cast<QWidget*>(watched)) ? controlClicked(static_cast<QWidget*>(watched), m_window) : nullptr;
        break;
    case QEvent::MouseButtonRelease:
        // What the click does may hide its control now or a moment later (once a reply or an
        // animation is in): until the next press or key, it is the control the keys went from.
        // The window system's window sees it before the widget does: the first one counts.
        m_press = nullptr;
        if (m_pressed) m_clicked = m_pressed;
        m_pressed = nullptr;
        break;
    case QEvent::KeyPress:
        m_clicked = nullptr;
        break;
    case QEvent::Hide:
        if (m_clicked && watched == m_clicked.data()) handOnIfGone(m_clicked);
        break;
    default:
        break;
    }
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        // Qt gives the focus by a click before the press reaches anyone; the press then tells
        // what was clicked.
        auto* w = static_cast<QWidget*>(watched);
        m_takenByClick = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && isPlace(w) ? w : nullptr;
    } else if (event->type() == QEvent::MouseButtonPress && m_takenByClick) {
        QWidget* place = m_takenByClick;
        m_takenByClick = nullptr;
        auto* clicked = qobject_cast<QWidget*>(watched);
        if (!clicked || QApplication::focusWidget() != place || !place->isAncestorOf(clicked) || !m_window->isAncestorOf(place))
            return false;
        QWidget* control = controlClicked(clicked, place);
        if (!control) return false;
        // Back where it was while that control stands whole in sight (focused anew, one out of
        // sight would be scrolled to), else on the clicked control.
        QWidget* before = m_previous;
        if (before && before != place && m_window->isAncestorOf(before) && UserInteraction::takesTouches(before) &&
            before->visibleRegion().boundingRect() == before->rect())
            before->setFocus(Qt::OtherFocusReason);
        else
            control->setFocus(Qt::MouseFocusReason);
    }
    return false;
}

} // namespace ornivel
