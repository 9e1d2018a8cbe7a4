/*
 * Sits as an event filter on the whole application, turns a press of the menu keys into a
 * context-menu event for the widget the key was sent to, and swallows the one the platform sends
 * itself.
 */
#include "platform/kit/input/ContextMenuKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace ornivel {

namespace {

bool opensContextMenu(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) || (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

} // namespace

void ContextMenuKeys::install()
{
    // Owned by the application; the guarded pointer turns null when that goes, so a later
    // application gets a filter of its own.
    static QPointer<ContextMenuKeys> keys;
    if (keys || !qApp) return;
    keys = new ContextMenuKeys;
    keys->setParent(qApp);
    qApp->installEventFilter(keys);
}

bool ContextMenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        // The event sent further down is not spontaneous, so it passes here and reaches the
        // widget.
        if (menu->reason() != QContextMenuEvent::Keyboard || !event->spontaneous()) return false;
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // An open menu keeps its own keys.
    if (!opensContextMenu(*key) || QApplication::activePopupWidget()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A plain QWidget answers this query with a rectangle around its middle, a text field with its
    // caret.
    const QPoint at = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &menu);
    key->accept();
    return true;
}

} // namespace ornivel
