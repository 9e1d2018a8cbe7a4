#include "platform/kit/focus/KeyboardFocus.h"

#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/input/UserInteraction.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace ornivel {

namespace {

// A scroll view is a place of its own in the order: what it holds is read in the order it stands
// in the scrolled content, all of it where the scroll view stands, however far it is scrolled.
bool isScrollingPlace(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QPlainTextEdit*>(w) && !qobject_cast<const QTextEdit*>(w);
}

bool takesTabFocus(const QWidget* w, const QWidget* scope)
{
    if (w == scope || w->focusProxy() || !UserInteraction::isEnabled(w)) return false;
    // A screen's whole view that takes the keys for itself (an alert's dimmed backdrop, a pop-up
    // that holds Escape) is the place its controls stand in, never a stop of its own.
    if (KeyboardFocus::isScreenView(w)) return false;
    if (!(w->focusPolicy() & Qt::TabFocus)) {
        if (w->focusPolicy() != Qt::NoFocus || !KeyboardFocus::isTapTarget(w)) return false;
        // A backdrop that closes on a tap is no control.
        if (w->width() * w->height() * 10 >= scope->width() * scope->height() * 9) return false;
        return w->isVisibleTo(scope) && w->isEnabled();
    }
    // A scroll view is a place, not a control; the text views among them are controls. A cell
    // that is only the frame of a control inside it is passed by for that control.
    if (isScrollingPlace(w) || (FocusRows::isRow(w) && ControlContent::isHollow(w))) return false;
    return w->isVisibleTo(scope) && w->isEnabledTo(scope) && w->isEnabled();
}

TapGestureRecognizer* tapOf(const QWidget* widget)
{
    for (auto* tap : widget->findChildren<TapGestureRecognizer*>(Qt::FindDirectChildrenOnly))
        if (tap->view() == widget && tap->isEnabled() && tap->numberOfTapsRequired() == 1) return tap;
    return nullptr;
}

// Lays out what a change of focus or a tap changed (a text box that shows other buttons while it
// is edited, a collection reloaded), so that controls are found where they now stand.
void settleLayouts(QWidget* scope)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const auto settle = [](QWidget* within, bool shownTo) {
        for (QWidget* view : within->findChildren<QWidget*>())
            if (auto* rows = dynamic_cast<FocusRows*>(view); rows && (shownTo ? view->isVisibleTo(within) : view->isVisible()))
                rows->settleRows();
    };
    settle(scope, true);
    if (QWidget* through = KeyboardFocus::passage(scope)) settle(through, false);
}

// A collection makes cells only for the items in sight. Tab past the last cell in sight (or
// Shift+Tab before the first) brings the next item in and gives its cell; null when the next item
// is in sight already, or the collection ends there.
QWidget* cellBeyondSight(QWidget* leaving, QWidget* scope, bool next)
{
    const QWidget* row = FocusRows::isRow(leaving) ? leaving : nullptr;
    // A control inside a cell that is only its frame stands for the cell.
    for (QWidget* w = leaving ? leaving->parentWidget() : nullptr; !row && w && w != scope; w = w->parentWidget())
        if (FocusRows::isRow(w)) {
            if (ControlContent::isHollow(w)) row = w;
            break;
        }
    FocusRows* rows = row ? FocusRows::around(row) : nullptr;
    QWidget* beyond = rows ? rows->rowBeyondSight(row, next) : nullptr;
    if (!beyond) return nullptr;
    if (takesTabFocus(beyond, scope)) return beyond;
    // A cell that is a frame: the control it holds.
    for (QWidget* w : beyond->findChildren<QWidget*>())
        if (takesTabFocus(w, scope)) return w;
    return nullptr;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

namespace {
constexpr char kScreenView[] = "ornivelScreenView";
} // namespace

void KeyboardFocus::setScreenView(QWidget* view)
{
    if (view) view->setProperty(kScreenView, true);
}

bool KeyboardFocus::isScreenView(const QWidget* widget)
{
    return widget && widget->property(kScreenView).toBool();
}

namespace {
constexpr char kHoldsScreens[] = "ornivelHoldsScreens";
} // namespace

void KeyboardFocus::setHoldsScreens(QWidget* view)
{
    if (view) view->setProperty(kHoldsScreens, true);
}

bool KeyboardFocus::holdsScreens(const QWidget* widget)
{
    return widget && widget->property(kHoldsScreens).toBool();
}

namespace {
const QObject* s_letGo = nullptr;
QAccessible::UpdateHandler s_passOn = nullptr;

// Qt tells assistive technology that the control that lets go of the keys took them, which a
// reader reads again: that is left out, everything else passed on as before.
void withoutLetGoFocus(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->object() == s_letGo) return;
    QAccessible::installUpdateHandler(s_passOn);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(withoutLetGoFocus);
}
} // namespace

void KeyboardFocus::holdNowhere(QWidget* window)
{
    QWidget* focused = window ? window->focusWidget() : nullptr;
    if (!focused || s_letGo) return;
    s_letGo = focused;
    s_passOn = QAccessible::installUpdateHandler(withoutLetGoFocus);
    focused->clearFocus();
    QAccessible::installUpdateHandler(s_passOn);
    s_letGo = nullptr;
}

bool KeyboardFocus::heldNowhere(const QWidget* window)
{
    const QWidget* focused = QApplication::focusWidget();
    return window && (focused ? focused == window : window->isActiveWindow());
}

namespace {
constexpr char kPagesByArrowKeys[] = "ornivelPagesByArrowKeys";
} // namespace

void KeyboardFocus::setPagesByArrowKeys(QWidget* view)
{
    if (view) view->setProperty(kPagesByArrowKeys, true);
}

QWidget* KeyboardFocus::arrowKeyPager(QWidget* scope)
{
    if (!scope) return nullptr;
    for (QWidget* view : scope->findChildren<QWidget*>())
        if (view->property(kPagesByArrowKeys).toBool() && view->isVisibleTo(scope)) return view;
    return nullptr;
}

bool KeyboardFocus::isTapTarget(const QWidget* widget)
{
    return widget && tapOf(widget) && !isScreenView(widget);
}

bool KeyboardFocus::activate(QWidget* focused)
{
    if (!UserInteraction::takesTouches(focused)) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(focused)) {
        button->animateClick();
        return true;
    }
    if (!isTapTarget(focused)) return false;
    clickKeepingFocus(focused);
    return true;
}

void KeyboardFocus::clickKeepingFocus(QWidget* focused)
{
    // A cell's tap may reload its collection (a chosen ratio is drawn anew), which puts another
    // cell in its place: the focus stays on the item all the same.
    QPointer<QWidget> list;
    std::optional<IndexPath> item;
    if (FocusRows* rows = FocusRows::isRow(focused) ? FocusRows::around(focused) : nullptr) {
        list = dynamic_cast<QWidget*>(rows);
        item = rows->itemOfRow(focused);
    }
    const QPointer<QWidget> used = focused;
    const QPointer<QWidget> window = focused->window();
    clickMiddle(focused);
    if (!window) return;
    settleLayouts(window);
    const QWidget* now = QApplication::focusWidget();
    if (now && now != window && now->isVisible()) return;
    // A cell of a collection may now show another item: the item decides, not the widget.
    QWidget* keep = nullptr;
    if (list && item) keep = dynamic_cast<FocusRows*>(list.data())->rowOfItem(*item);
    else if (used && used->isEnabled()) keep = used;
    if (keep && keep->isVisible()) {
        keep->setFocus(Qt::OtherFocusReason);
        scrollIntoView(keep);
    }
}

namespace {
int g_clicking = 0;
QPointer<QWidget> g_clickedForKey;
} // namespace

bool KeyboardFocus::isClicking()
{
    return g_clicking > 0;
}

QWidget* KeyboardFocus::clickedForKey()
{
    return g_clicking > 0 ? g_clickedForKey.data() : nullptr;
}

void KeyboardFocus::clickMiddle(QWidget* widget)
{
    ++g_clicking;
    const QPointer<QWidget> outer = std::exchange(g_clickedForKey, widget);
    const auto done = qScopeGuard([outer] {
        --g_clicking;
        g_clickedForKey = outer;
    });
    const QPoint middle = widget->rect().center();
    QWidget* target = widget->childAt(middle);
    if (!target) target = widget;
    const QPointF at = target->mapFrom(widget, middle);
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

namespace {

QWidget* placeOf(const QWidget* w, const QWidget* scope)
{
    for (QWidget* p = w->parentWidget(); p && p != scope; p = p->parentWidget())
        if (isScrollingPlace(p)) return p;
    return nullptr;
}

// Down the view, and left to right along a row: what stands with its middle within the height of
// the first of a row shares that row.
QList<QWidget*> readingOrder(const QList<QWidget*>& widgets, const QWidget* view)
{
    struct Place {
        QWidget* widget;
        QRect frame;
    };
    std::vector<Place> places;
    for (QWidget* w : widgets) places.push_back({w, QRect(w->mapTo(view, QPoint(0, 0)), w->size())});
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

// A control inside another control (a style's Favourite on its card) comes right after it, wherever
// it is drawn: before it, it would be reached before what it belongs to.
QList<QWidget*> nestedAfterHosts(const QList<QWidget*>& ordered)
{
    const QSet<QWidget*> members(ordered.begin(), ordered.end());
    QHash<QWidget*, QList<QWidget*>> nested;
    QList<QWidget*> outermost;
    for (QWidget* w : ordered) {
        QWidget* host = w->parentWidget();
        while (host && !members.contains(host)) host = host->parentWidget();
        if (host) nested[host] << w;
        else outermost << w;
    }
    if (nested.isEmpty()) return ordered;
    QList<QWidget*> order;
    const std::function<void(QWidget*)> put = [&](QWidget* w) {
        order << w;
        for (QWidget* inner : nested.value(w)) put(inner);
    };
    for (QWidget* w : outermost) put(w);
    return order;
}

} // namespace

namespace {

// Where a widget stands in the scope, measured through the screen: a passage's controls lie
// outside the scope.
QPoint topLeftIn(const QWidget* w, const QWidget* scope)
{
    return scope->isAncestorOf(w) ? w->mapTo(scope, QPoint(0, 0)) : scope->mapFromGlobal(w->mapToGlobal(QPoint(0, 0)));
}

QList<QWidget*> ownOrder(QWidget* scope)
{
    // What each place holds (the scope's own, under null): controls, and the scroll views in it.
    QHash<QWidget*, QList<QWidget*>> held;
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        if (!takesTabFocus(w, scope)) continue;
        QWidget* place = placeOf(w, scope);
        held[place] << w;
        for (QWidget* inner = place; inner;) {
            QWidget* outer = placeOf(inner, scope);
            QList<QWidget*>& members = held[outer];
            if (members.contains(inner)) break;
            members << inner;
            inner = outer;
        }
    }
    QList<QWidget*> order;
    const std::function<void(QWidget*)> expand = [&](QWidget* place) {
        for (QWidget* w : nestedAfterHosts(readingOrder(held.value(place), place ? place : scope))) {
            if (held.contains(w) && isScrollingPlace(w)) expand(w);
            else order << w;
        }
    };
    expand(nullptr);
    return order;
}

} // namespace

void KeyboardFocus::setPassage(QWidget* scope, QWidget* through)
{
    // What the keys pass through to is what the scope shows through its hole: a press reaches it.
    UserInteraction::setShownThrough(scope, through);
}

QWidget* KeyboardFocus::passage(const QWidget* scope)
{
    return UserInteraction::shownThrough(scope);
}

bool KeyboardFocus::isWithin(const QWidget* scope, const QWidget* widget)
{
    if (!scope || !widget) return false;
    if (scope->isAncestorOf(widget)) return true;
    const QWidget* through = passage(scope);
    return through && (through == widget || through->isAncestorOf(widget));
}

QList<QWidget*> KeyboardFocus::tabOrder(QWidget* scope)
{
    if (!scope) return {};
    QList<QWidget*> order;
    if (QWidget* through = passage(scope); through && through->isVisible()) {
        if (takesTabFocus(through, through->window())) order << through;
        order << ownOrder(through);
    }
    return order << ownOrder(scope);
}

namespace {
constexpr const char* kNeverFirst = "ornivelNeverFirstControl";
} // namespace

void KeyboardFocus::setNeverFirst(QWidget* control)
{
    if (control) control->setProperty(kNeverFirst, true);
}

namespace {
constexpr const char* kFramesContent = "ornivelFramesContent";

bool framesContent(const QWidget* control, const QWidget* scope)
{
    for (const QWidget* w = control; w && w != scope; w = w->parentWidget())
        if (w->property(kFramesContent).toBool()) return true;
    return false;
}
} // namespace

void KeyboardFocus::setFramesContent(QWidget* place)
{
    if (place) place->setProperty(kFramesContent, true);
}

QWidget* KeyboardFocus::firstControl(QWidget* scope)
{
    QWidget* frame = nullptr;
    for (QWidget* control : tabOrder(scope)) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control)
            || control->property(kNeverFirst).toBool())
            continue;
        if (!framesContent(control, scope)) return control;
        if (!frame) frame = control;
    }
    return frame;
}

void KeyboardFocus::scrollIntoView(QWidget* target)
{
    if (!target) return;
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(target);
        } else if (auto* rows = dynamic_cast<FocusRows*>(w)) {
            rows->showWhole(target);
        }
    }
}

bool KeyboardFocus::move(QWidget* scope, bool next, QWidget* start)
{
    QWidget* focused = QApplication::focusWidget();
    while (focused && focused->focusProxy()) focused = focused->focusProxy();
    const QList<QWidget*> before = tabOrder(scope);
    if (before.isEmpty()) return false;
    // The control left goes first, and what that changes settles, before the next one is chosen:
    // a text box that shows other buttons while it is edited puts its idle buttons back as it
    // loses the focus, and those are the ones that come next.
    const QPointer<QWidget> from = start ? start : focused;
    const QPointer<QWidget> leaving = isWithin(scope, focused) ? focused : nullptr;
    if (leaving && before.contains(leaving.data())) {
        holdNowhere(scope->window());
        settleLayouts(scope);
    }
    const QList<QWidget*> order = tabOrder(scope);
    if (order.isEmpty()) return false;
    const qsizetype count = order.size();
    QWidget* target = leaving ? cellBeyondSight(leaving, scope, next) : nullptr;
    if (leaving && !target) {
        if (const qsizetype at = order.indexOf(leaving.data()); at >= 0) {
            target = order[((next ? at + 1 : at - 1) % count + count) % count];
        } else if (const qsizetype was = before.indexOf(leaving.data()); was >= 0) {
            // The control left went away: the first of those that followed it that is still there.
            for (qsizetype step = 1; step < before.size() && !target; ++step) {
                QWidget* candidate = before[((next ? was + step : was - step) % before.size() + before.size()) % before.size()];
                if (order.contains(candidate)) target = candidate;
            }
        }
    }
    if (!target) {
        // From outside the order (nothing, or a view that is no stop of its own): the first
        // control after it down the screen.
        qsizetype index = next ? -1 : 0;
        if (isWithin(scope, from)) {
            const int y = topLeftIn(from, scope).y();
            for (qsizetype i = 0; i < order.size(); ++i) {
                if (topLeftIn(order[i], scope).y() >= y) {
                    index = next ? i - 1 : i;
                    break;
                }
            }
        }
        target = order[((next ? index + 1 : index - 1) % count + count) % count];
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    settleLayouts(scope);
    scrollIntoView(target);
    return true;
}

} // namespace ornivel
