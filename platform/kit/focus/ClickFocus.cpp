#include "platform/kit/focus/ClickFocus.h"

#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/input/UserInteraction.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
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

ClickFocus::ClickFocus(QWidget* window) : QObject(window), m_window(window)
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

bool ClickFocus::eventFilter(QObject* watched, QEvent* event)
{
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
