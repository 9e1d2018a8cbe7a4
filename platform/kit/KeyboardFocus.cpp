/*
 * Works out a Tab order from where widgets lie inside a scope, moves the focus along it, and
 * triggers the focused control. move() rebuilds the list through tabOrder() on each call, so
 * nothing is stored between key presses and a changed layout counts at once. Plain widgets with a
 * single-tap recognizer are stops beside the ordinary focusable ones; isTapTarget() decides this
 * both for the order and for activate(), so the two agree on which tap views count.
 */
#include "platform/kit/KeyboardFocus.h"

#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace ornivel {

namespace {

// Two kinds of widget pass: those with a Tab focus policy, and those with no focus policy at all
// that react to a single tap. In a 400 x 800 scope, a tap view of 400 x 720 covers exactly nine
// tenths and is left out; one of 400 x 700 stays in.
bool takesTabFocus(const QWidget* w, const QWidget* scope)
{
    // A widget with a focus proxy hands the focus on, so the proxy is the stop; counting both
    // would make Tab halt twice on one control.
    if (w == scope || w->focusProxy()) return false;
    if (!(w->focusPolicy() & Qt::TabFocus)) {
        if (w->focusPolicy() != Qt::NoFocus || !KeyboardFocus::isTapTarget(w)) return false;
        // A backdrop that closes on a tap is no control.
        if (w->width() * w->height() * 10 >= scope->width() * scope->height() * 9) return false;
        return w->isVisibleTo(scope) && w->isEnabled();
    }
    // A scroll view is a place, not a control; the text views among them are controls.
    if (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QPlainTextEdit*>(w) && !qobject_cast<const QTextEdit*>(w))
        return false;
    return w->isVisibleTo(scope) && w->isEnabledTo(scope) && w->isEnabled();
}

// Recognizers are looked up as direct children whose view is this widget. A disabled one, or one
// that needs two taps, does not count.
TapGestureRecognizer* tapOf(const QWidget* widget)
{
    for (auto* tap : widget->findChildren<TapGestureRecognizer*>(Qt::FindDirectChildrenOnly))
        if (tap->view() == widget && tap->isEnabled() && tap->numberOfTapsRequired() == 1) return tap;
    return nullptr;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
{
    // The buttons argument is the state after the event: left held for a press, none for a
    // release. sendEvent() delivers before it returns, so the event can live on the stack.
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

bool KeyboardFocus::isTapTarget(const QWidget* widget)
{
    if (!widget || !tapOf(widget)) return false;
    // The root view of a view controller is no target even with a tap recognizer on it, since it
    // stands for the screen and not for a control.
    const ViewController* owner = ViewController::owning(widget);
    return !owner || owner->viewIfLoaded() != widget;
}

bool KeyboardFocus::activate(QWidget* focused)
{
    if (!focused || !focused->isEnabled() || !focused->isVisible()) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(focused)) {
        // animateClick() presses now and releases a moment later, so true means the click is under
        // way, not that its handlers have run.
        button->animateClick();
        return true;
    }
    if (!isTapTarget(focused)) return false;
    clickMiddle(focused);
    return true;
}

void KeyboardFocus::clickMiddle(QWidget* widget)
{
    // The events go to the deepest child under the middle, as a real click would, with the point
    // mapped into that child's coordinates.
    const QPoint middle = widget->rect().center();
    QWidget* target = widget->childAt(middle);
    if (!target) target = widget;
    const QPointF at = target->mapFrom(widget, middle);
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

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
    // Sorting by the middle first puts the members of a row next to each other, which the grouping
    // below relies on. Equal middles keep the order of findChildren().
    std::stable_sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.frame.center().y() < b.frame.center().y();
    });
    QList<QWidget*> order;
    for (size_t start = 0; start < places.size();) {
        // The row's limit is the bottom of its first control and does not grow as others join.
        // With a first frame from y 0 to 39, a middle at 35 joins the row and one at 50 starts the
        // next.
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
                    // The step below adds or subtracts one, so i - 1 lands on control i going
                    // forward, and i lands on the control before it going back.
                    index = next ? i - 1 : i;
                    break;
                }
            }
        }
    }
    const qsizetype count = order.size();
    // The remainder of a negative number is negative in C++, hence the added count: from index 0
    // of 5 going back, (-1 % 5 + 5) % 5 gives 4, the last control.
    QWidget* target = order[((next ? index + 1 : index - 1) % count + count) % count];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Scroll areas can be nested, so each one between the control and the scope brings it into
    // sight, the innermost first.
    for (QWidget* w = target->parentWidget(); w && w != scope; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(target);
    return true;
}

} // namespace ornivel
