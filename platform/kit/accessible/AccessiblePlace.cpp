#include "platform/kit/accessible/AccessiblePlace.h"

#include "platform/kit/accessible/AccessibleScreen.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/lists/CollectionViewCell.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusFrame>
#include <QWidget>

#include <algorithm>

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

QList<QWidget*> AccessiblePlace::drawnChildren() const
{
    // The views Qt's own interface reads; a list's cells on show among them in their drawn order
    // (its other views, and cells put aside for reuse, where they were).
    QList<QWidget*> views;
    QList<QWidget*> cells;
    for (QObject* object : widget()->children()) {
        auto* view = qobject_cast<QWidget*>(object);
        if (!view || view->isWindow() || qobject_cast<QFocusFrame*>(view)) continue;
        if (qobject_cast<CollectionViewCell*>(view) && view->isVisibleTo(widget())) cells << view;
        else views << view;
    }
    // Into lines, top down: a cell that starts above the bottom of the line's first is on it (the
    // cells of a strip, however tall each is); each line left to right.
    std::stable_sort(cells.begin(), cells.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    for (qsizetype start = 0; start < cells.size();) {
        const int bottom = cells.at(start)->geometry().bottom();
        qsizetype end = start + 1;
        while (end < cells.size() && cells.at(end)->y() < bottom) ++end;
        QList<QWidget*> line = cells.mid(start, end - start);
        std::stable_sort(line.begin(), line.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        // A choice's own controls right after it.
        for (QWidget* cell : line) views << cell << ControlContent::besideControls(cell);
        start = end;
    }
    return views;
}

int AccessiblePlace::childCount() const
{
    return int(drawnChildren().size());
}

QAccessibleInterface* AccessiblePlace::child(int index) const
{
    const QList<QWidget*> views = drawnChildren();
    return index >= 0 && index < views.size() ? QAccessible::queryAccessibleInterface(views.at(index)) : nullptr;
}

int AccessiblePlace::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
    return int(drawnChildren().indexOf(static_cast<QWidget*>(child->object())));
}

} // namespace ornivel
