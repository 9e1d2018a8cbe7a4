#include "platform/kit/KeyboardFocus.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace ornivel {

namespace {

bool takesTabFocus(const QWidget* w, const QWidget* scope)
{
    if (w == scope || w->focusProxy()) return false;
    if (!(w->focusPolicy() & Qt::TabFocus)) return false;
    // A scroll view is a place, not a control; the text views among them are controls.
    if (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QPlainTextEdit*>(w) && !qobject_cast<const QTextEdit*>(w))
        return false;
    return w->isVisibleTo(scope) && w->isEnabledTo(scope) && w->isEnabled();
}

} // namespace

QList<QWidget*> KeyboardFocus::tabOrder(QWidget* scope)
{
    if (!scope) return {};
    struct Place {
        QWidget* widget;
        QRect frame;
    };
    std::vector<Place> places;
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        if (!takesTabFocus(w, scope)) continue;
        places.push_back({w, QRect(w->mapTo(scope, QPoint(0, 0)), w->size())});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.frame.center().y() < b.frame.center().y();
    });
    QList<QWidget*> order;
    for (size_t start = 0; start < places.size();) {
        const QRect& first = places[start].frame;
        size_t end = start + 1;
        while (end < places.size() && places[end].frame.center().y() <= first.bottom()) ++end;
        std::stable_sort(places.begin() + start, places.begin() + end,
                         [](const Place& a, const Place& b) { return a.frame.left() < b.frame.left(); });
        for (size_t i = start; i < end; ++i) order << places[i].widget;
        start = end;
    }
    return order;
}

bool KeyboardFocus::move(QWidget* scope, bool next)
{
    const QList<QWidget*> order = tabOrder(scope);
    if (order.isEmpty()) return false;
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->focusProxy()) focused = focused->focusProxy();
    qsizetype index = order.indexOf(focused);
    if (index < 0) {
        // From outside the order (nothing, or a view that is no stop of its own): the first
        // control after it down the screen.
        index = next ? -1 : 0;
        if (focused && scope->isAncestorOf(focused)) {
            const int y = focused->mapTo(scope, QPoint(0, 0)).y();
            for (qsizetype i = 0; i < order.size(); ++i) {
                if (order[i]->mapTo(scope, QPoint(0, 0)).y() >= y) {
                    index = next ? i - 1 : i;
                    break;
                }
            }
        }
    }
    const qsizetype count = order.size();
    QWidget* target = order[((next ? index + 1 : index - 1) % count + count) % count];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    for (QWidget* w = target->parentWidget(); w && w != scope; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(target);
    return true;
}

} // namespace ornivel
