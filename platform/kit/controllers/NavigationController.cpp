/*
 * Keeps a stack of child controllers under one bar and shows the topmost. pushViewController adds
 * a screen, while pops and replacements work out a new stack and pass it to setViewControllers; on
 * a loaded view a new top then goes through transition, whose finish step settles views,
 * appearance calls, focus and parent links. m_visibleTop is the screen that bar, layout and
 * appearance forwarding follow. Screens on their way out remain children until the slide ends, and
 * m_leaving keeps them out of viewControllers(). m_transition is non-zero during a slide, and a
 * stack change finishes a running slide first.
 */
#include "platform/kit/controllers/NavigationController.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/DeferredRelease.h"
#include "platform/kit/focus/FocusHandOver.h"
#include "platform/kit/focus/FocusOpener.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Window.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>

namespace ornivel {

namespace {
constexpr double kParallax = 0.3; // how far the screen underneath moves during a push
}

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
{
    if (root) addChild(std::move(root));
}

NavigationController::~NavigationController()
{
    // The animation's callbacks capture this, so a running slide must not outlive the controller.
    if (m_transition) Animation::cancel(m_transition);
}

void NavigationController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("navigationView"));
    m_content = new QWidget(root);
    m_content->setObjectName(QStringLiteral("navigationContent"));
    m_bar = new NavigationBar(root);
    connect(m_bar, &NavigationBar::backRequested, this, [this] { popViewController(true); });
    setView(root);
    if (ViewController* top = topViewController()) {
        if (QWidget* v = top->view()) {
            v->setParent(m_content);
            v->show();
        }
        // Set before updateBar, which reads m_visibleTop and would otherwise show an empty bar.
        m_visibleTop = top;
    }
    updateBar();
}

NavigationBar* NavigationController::navigationBar()
{
    view();
    return m_bar;
}

NavigationController::Stack NavigationController::viewControllers() const
{
    Stack out;
    for (const auto& child : children())
        if (!m_leaving.contains(child.get())) out << child;
    return out;
}

ViewController* NavigationController::topViewController() const
{
    // The stack is a copy that dies on return. The raw pointer handed out is valid as long as
    // children() still holds the controller.
    const auto stack = viewControllers();
    return stack.isEmpty() ? nullptr : stack.last().get();
}

ViewController* NavigationController::visibleViewController() const
{
    if (ViewController* presented = presentedViewController()) return presented;
    return topViewController();
}

QList<ViewController*> NavigationController::childrenForAppearanceForwarding() const
{
    // Covered screens get no appearance calls. During a slide this is already the arriving screen;
    // transition itself tells the leaving one.
    if (m_visibleTop) return {m_visibleTop.data()};
    return {};
}

QMargins NavigationController::safeAreaInsetsForChild(const ViewController*) const
{
    QMargins insets = safeAreaInsets();
    if (!m_barHidden) insets.setTop(0); // the bar takes the top inset
    return insets;
}

QRect NavigationController::contentRect() const
{
    const QWidget* v = viewIfLoaded();
    if (!v) return {};
    const int top = m_barHidden ? 0 : m_bar->preferredHeight();
    return QRect(0, top, v->width(), std::max(0, v->height() - top));
}

void NavigationController::viewDidLayoutSubviews()
{
    QWidget* v = viewIfLoaded();
    if (!v || !m_bar) return;
    // The inset goes in first, because the bar's preferredHeight and the contentRect used below
    // both depend on it.
    m_bar->setTopInset(safeAreaInsets().top());
    m_bar->setGeometry(0, 0, v->width(), m_bar->preferredHeight());
    m_bar->setVisible(!m_barHidden);
    m_content->setGeometry(contentRect());
    // During a slide layoutChildren decides where the screens are, and a layout pass must not snap
    // the new one into place; the finish step sets its final geometry.
    if (!m_transition && m_visibleTop && m_visibleTop->viewIfLoaded()) m_visibleTop->viewIfLoaded()->setGeometry(m_content->rect());
}

void NavigationController::viewSafeAreaInsetsDidChange()
{
    viewDidLayoutSubviews();
}

// The second argument is ignored and the bar changes at once. The children's insets are refreshed
// because safeAreaInsetsForChild drops the top inset just while the bar is shown.
void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    if (hidden == m_barHidden) return;
    m_barHidden = hidden;
    viewDidLayoutSubviews();
    for (const auto& child : children()) child->updateSafeAreaInsets();
}

void NavigationController::updateBar()
{
    if (!m_bar) return;
    ViewController* top = m_visibleTop;
    // Drops the link to the previous top, whose title changes no longer concern the bar. As
    // updateBar is itself the connected slot, keeping the old link would also add one more
    // connection per run.
    disconnect(m_titleConnection);
    if (!top) {
        m_bar->setItem(nullptr, QString(), false);
        return;
    }
    m_titleConnection = connect(top, &ViewController::titleChanged, this, &NavigationController::updateBar);
    const auto stack = viewControllers();
    const bool notRoot = !stack.isEmpty() && stack.first().get() != top;
    m_bar->setItem(top->navigationItem(), top->title(), notRoot);
}

// Positions both screens for progress p from 0 to 1. With a width of 400 and p at 0.25, a push has
// the old screen at -30 and the new one at 300; a pop has the returning screen at -90 and the
// leaving one at 100.
void NavigationController::layoutChildren(double p, Direction direction, ViewController* from, ViewController* to)
{
    const QRect r = m_content->rect();
    const int w = r.width();
    auto place = [&](ViewController* c, int x) {
        if (c && c->viewIfLoaded()) c->viewIfLoaded()->setGeometry(r.translated(x, 0));
    };
    if (direction == Direction::Forward) {
        place(from, -int(kParallax * w * p));
        place(to, int((1.0 - p) * w));
    } else {
        place(to, -int(kParallax * w * (1.0 - p)));
        place(from, int(p * w));
    }
}

void NavigationController::finishRunningTransition()
{
    if (m_transition) Animation::finish(m_transition);
}

void NavigationController::transition(ViewController* from, ViewController* to, Direction direction, bool animated,
                                      std::function<void()> done)
{
    // With the same controller on both sides nothing leaves. Kept as from, its view would be
    // hidden by the finish step.
    if (from == to) from = nullptr;
    QWidget* toView = to ? to->view() : nullptr;
    if (toView) {
        if (toView->parentWidget() != m_content) toView->setParent(m_content);
        toView->setGeometry(m_content->rect());
        toView->show();
        if (from && from->viewIfLoaded()) {
            // The sliding screen must be on top: a pushed one covers the old, and a popped one
            // moves off above the screen that comes back.
            if (direction == Direction::Forward) {
                toView->raise();
            } else {
                toView->stackUnder(from->viewIfLoaded());
            }
        }
    }
    // Taken while the bar still shows the items of the screen it leaves.
    if (direction == Direction::Forward && to) {
        // The opener is stored under the arriving screen, and placeFocus takes it out when that
        // same screen leaves. Outside a kit Window the application's focus widget stands in.
        auto* window = qobject_cast<Window*>(m_content->window());
        m_openers.insert(to, FocusOpener(window ? window->focusHandOver().opener() : QApplication::focusWidget()));
    }
    m_visibleTop = to;
    // Left on the screen going back or on its bar items, the focus would pass, as they hide, to the
    // next control on show, which would then keep it from the opener placeFocus gives it back to.
    QWidget* focused = QApplication::focusWidget();
    if (direction != Direction::Forward && focused && from && from->viewIfLoaded() &&
        (from->viewIfLoaded()->isAncestorOf(focused) || (m_bar && m_bar->isAncestorOf(focused))))
        focused->clearFocus();
    updateBar();

    // Captured by the finish step, so that each begin call made here gets its matching end even if
    // this controller's own appearance state changes during the slide.
    const bool onScreen = appearanceState() == AppearanceState::Appeared;
    if (onScreen) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    } else if (appearanceState() == AppearanceState::Appearing) {
        // This controller is itself still appearing. The old screen is closed off at once, and the
        // new one joins the transition already under way, so the finish step makes no end call for
        // it.
        if (from) {
            from->beginAppearanceTransition(false, false);
            from->endAppearanceTransition();
        }
        if (to) {
            to->beginAppearanceTransition(true, animated);
            adoptIntoAppearanceTransition(to);
        }
    }

    // Either controller can be destroyed before the slide ends. The guards then read null and the
    // steps for it are skipped.
    QPointer<ViewController> fromGuard = from;
    QPointer<ViewController> toGuard = to;
    // Runs once the slide ends, or directly when there is none. The done callback comes last
    // because it detaches the leaving screens, which the steps before it still use.
    auto finish = [this, fromGuard, toGuard, onScreen, direction, done = std::move(done)] {
        m_transition = 0;
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (fromGuard && fromGuard->viewIfLoaded()) fromGuard->viewIfLoaded()->hide();
        if (toGuard && toGuard->viewIfLoaded()) toGuard->viewIfLoaded()->setGeometry(m_content->rect());
        if (onScreen) {
            if (fromGuard) fromGuard->endAppearanceTransition();
            if (toGuard) toGuard->endAppearanceTransition();
        }
        if (onScreen) placeFocus(fromGuard, toGuard, direction == Direction::Forward);
        if (done) done();
    };
    if (animated && from && onScreen && Animation::areEnabled()) {
        // Puts the screens at their starting places before the first animation step, as toView was
        // given its final geometry above.
        layoutChildren(0, direction, from, to);
        // While the screens slide, neither takes a touch or a key: a second press of what pushed
        // the new one does not push another.
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        const Animation::Id id = Animation::run(
            kTransitionDuration, 0, AnimationCurve::EaseInOut,
            [this, direction, fromGuard, toGuard](double p) { layoutChildren(p, direction, fromGuard, toGuard); },
            [finish](bool) { finish(); }, this);
        // If the animation has already completed inside run, finish has reset m_transition to 0.
        // Storing the id then would mark a slide as running for good, and viewDidLayoutSubviews
        // would stop sizing the top screen.
        if (Animation::isRunning(id)) m_transition = id;
    } else {
        finish();
    }
}

void NavigationController::placeFocus(ViewController* from, ViewController* to, bool forward)
{
    auto* window = qobject_cast<Window*>(m_content->window());
    QWidget* toView = to ? to->viewIfLoaded() : nullptr;
    if (!window || !toView) return;
    if (!forward) {
        // Back on a screen: the control that opened the one that left, as a sheet gives back,
        // wherever it sits (on the screen or in its bar). None on show (the focus went with the
        // screen that left, from its bar's Back): the first control on top, never the window.
        QWidget* opener = from ? m_openers.take(from).control() : nullptr;
        if (opener && !opener->isVisible()) opener = nullptr;
        if (KeyboardFocus::isWithin(window->keyboardScope(), toView)) window->returnFocus(opener);
        return;
    }
    // A new screen: the focus on its first control, unless something on it has taken it.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != window && focused->isVisible() && toView->isAncestorOf(focused)) return;
    if (!KeyboardFocus::isWithin(window->keyboardScope(), toView)) return;
    // Nothing on the screen itself: the first control on top (its bar's Back).
    QWidget* first = KeyboardFocus::firstControl(toView);
    if (!first) first = KeyboardFocus::firstControl(window->keyboardScope());
    if (first) first->setFocus(Qt::OtherFocusReason);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller) return;
    const auto stack = viewControllers();
    if (stack.contains(controller)) {
        Diagnostics::log(QStringLiteral("pushViewController(_:animated:)"),
                         QStringLiteral("%1 is already on the stack").arg(QString::fromLatin1(controller->metaObject()->className())));
        return;
    }
    // m_transition has room for one slide, so a running one is brought to its end before the next
    // begins.
    finishRunningTransition();
    ViewController* from = topViewController();
    addChild(controller);
    // Without a view there is nothing to slide: loadView will later show whatever is on top, so
    // the move to this parent is complete at once.
    if (!isViewLoaded()) {
        controller->didMoveToParent(this);
        return;
    }
    std::weak_ptr<ViewController> weak = controller;
    transition(from, controller.get(), Direction::Forward, animated, [this, weak] {
        if (auto c = weak.lock()) c->didMoveToParent(this);
    });
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    const auto stack = viewControllers();
    // The root cannot be popped: a stack of one gives null and stays as it is. With A, B, C the
    // call pops to B and returns C.
    if (stack.size() < 2) return nullptr;
    auto popped = popToViewController(stack[stack.size() - 2].get(), animated);
    return popped.isEmpty() ? nullptr : popped.first();
}

NavigationController::Stack NavigationController::popToRootViewController(bool animated)
{
    const auto stack = viewControllers();
    if (stack.isEmpty()) return {};
    return popToViewController(stack.first().get(), animated);
}

NavigationController::Stack NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const auto stack = viewControllers();
    const auto it = std::find_if(stack.begin(), stack.end(), [controller](const auto& c) { return c.get() == controller; });
    if (it == stack.end()) return {};
    // With A, B, C, D and controller B, kept is A, B and popped is C, D. An empty result means
    // that the controller is not on the stack or is already its top. The copy keeps the popped
    // screens alive for the caller.
    const Stack kept(stack.begin(), it + 1);
    const Stack popped(it + 1, stack.end());
    if (!popped.isEmpty()) setViewControllers(kept, animated);
    return popped;
}

void NavigationController::replaceTopViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    if (!controller) return;
    Stack stack = viewControllers();
    if (stack.isEmpty()) {
        pushViewController(std::move(controller), animated);
        return;
    }
    stack.last() = std::move(controller);
    setViewControllers(stack, animated);
}

// Replaces the stack by comparing old and new. Going from A, B, C to A, D makes B and C leave and
// D arrive, sliding forward as D is new; going from A, B, C to A slides backward, as A was there
// before.
void NavigationController::setViewControllers(const Stack& controllers, bool animated)
{
    finishRunningTransition();
    Stack wanted;
    // Null entries are dropped, and of a repeated controller the first place counts.
    for (const auto& c : controllers)
        if (c && !wanted.contains(c)) wanted << c;

    const Stack old = viewControllers();
    ViewController* oldTop = topViewController();
    Stack leaving;
    for (const auto& c : old)
        if (!wanted.contains(c)) leaving << c;
    Stack arriving;
    for (const auto& c : wanted)
        if (!old.contains(c)) arriving << c;

    for (const auto& c : leaving) c->willMoveToParent(nullptr);
    for (const auto& c : arriving) addChild(c);
    // The stack reads in its new order at once; leaving screens stay children (out of the stack)
    // until they are off screen.
    std::vector<std::shared_ptr<ViewController>> ordered;
    // With B, C leaving and A, D wanted the child list becomes B, C, A, D. m_leaving must be
    // filled before transition runs, as updateBar reads viewControllers() to decide on the back
    // control.
    for (const auto& c : leaving) {
        ordered.push_back(c);
        m_leaving << c.get();
    }
    for (const auto& c : wanted) ordered.push_back(c);
    // A child in neither list goes to the front; without this the assignment below would drop it.
    for (const auto& c : mutableChildren())
        if (std::find(ordered.begin(), ordered.end(), c) == ordered.end()) ordered.insert(ordered.begin(), c);
    mutableChildren() = ordered;

    ViewController* newTop = wanted.isEmpty() ? nullptr : wanted.last().get();
    const bool backwards = newTop && old.contains(wanted.last());
    // Captured by value, the two stacks own their controllers, so a leaving screen stays alive
    // until its slide is over.
    auto done = [this, leaving, arriving] {
        for (const auto& c : leaving) {
            m_leaving.removeAll(c.get());
            if (QWidget* v = c->viewIfLoaded()) v->hide();
            c->removeFromParent();
            // The view leaves m_content too, which would otherwise still own it as a child widget
            // after its controller has gone from the stack.
            if (QWidget* v = c->viewIfLoaded()) v->setParent(nullptr);
        }
        // A screen that popped itself is still inside that call.
        releaseAfterCurrentEvent({leaving.begin(), leaving.end()}, this);
        // An arriving screen may have been given another parent during the slide; it is then not
        // told that it moved here.
        for (const auto& c : arriving)
            if (c->parentViewController() == this) c->didMoveToParent(this);
    };
    if (isViewLoaded() && oldTop != newTop) {
        transition(oldTop, newTop, backwards ? Direction::Backward : Direction::Forward, animated, std::move(done));
    } else {
        done();
    }
}

NavigationController* ViewController::navigationController() const
{
    return nearestParent<NavigationController>();
}

namespace {
// The button a bar item's own view holds: the view itself, or the first shown button inside it.
QAbstractButton* buttonOf(QWidget* view)
{
    if (!view) return nullptr;
    if (auto* button = qobject_cast<QAbstractButton*>(view)) return button;
    // findChildren searches all levels. isVisibleTo passes over buttons hidden within the view,
    // and still finds one when the view itself is not on screen.
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view)) return button;
    return nullptr;
}
} // namespace

// Returns true when the key has been used up. The top screen is asked first, then its left bar
// item, and the plain pop comes last; at the root false leaves the key to the caller.
bool NavigationController::handleBackKey()
{
    // The key is swallowed during a slide, so a quick second press does not pop another screen.
    if (isTransitioning()) return true;
    ViewController* top = topViewController();
    if (!top) return false;
    if (top->handleBackKey()) return true;
    if (viewControllers().size() < 2) return false;
    // The screen's own back item keeps its rules (a question before leaving, say).
    if (const NavigationItem::Item item = top->navigationItem()->leftBarButtonItem()) {
        // A disabled back item uses up the key without acting, just as a tap on it would do
        // nothing. Falling through would pop the screen past its own rule.
        if (!item->isEnabled()) return true;
        if (!item->customView()) {
            item->trigger();
            return true;
        }
        // click() takes the same route as a tap and so runs the screen's own handler. A custom
        // view without a shown button falls through to the checks below.
        if (QAbstractButton* button = buttonOf(item->customView())) {
            if (button->isEnabled()) button->click();
            return true;
        }
    }
    // With the back control hidden and no left item that answered, the key does not pop the
    // screen.
    if (top->navigationItem()->hidesBackButton()) return false;
    popViewController(true);
    return true;
}

} // namespace ornivel
