#include "platform/kit/accessible/AccessiblePlace.h"

#include "platform/kit/accessible/AccessibleScreen.h"
#include "platform/kit/controllers/ViewController.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWidget>

namespace ornivel {

AccessiblePlace::AccessiblePlace(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QAccessible::State AccessiblePlace::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // A scroll view's viewport shares its focus; only the view that holds it reads as focused.
    s.focused = QApplication::focusWidget() == widget();
    s.focusable = s.focused;
    return s;
}

bool AccessiblePlace::isFocusedScrollView() const
{
    // Not a collection, which reads as the list it is.
    return QApplication::focusWidget() == widget() && qobject_cast<const QAbstractScrollArea*>(widget()) &&
           QAccessibleWidget::role() == QAccessible::Client;
}

QAccessible::Role AccessiblePlace::role() const
{
    // AT-SPI, as Qt speaks it, knows no scroll pane: a section is the nearest role that is not a filler.
    return isFocusedScrollView() ? QAccessible::Section : QAccessibleWidget::role();
}

QString AccessiblePlace::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty() || !isFocusedScrollView())
        return QAccessibleWidget::text(t);
    // Its screen's name, else that of the screen around it (the navigation a page stands in,
    // whose bar holds the title), before the window's.
    const QString windowTitle = widget()->window()->windowTitle();
    for (const ViewController* owner = ViewController::owning(widget()); owner && owner->viewIfLoaded();) {
        QWidget* screen = owner->viewIfLoaded();
        const QString name = AccessibleScreen(screen).text(QAccessible::Name);
        if (!name.isEmpty() && name != windowTitle) return name;
        owner = screen->parentWidget() ? ViewController::owning(screen->parentWidget()) : nullptr;
    }
    return windowTitle;
}

} // namespace ornivel
