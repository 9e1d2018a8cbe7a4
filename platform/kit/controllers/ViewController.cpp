/*
 * Runs a screen's life: the view is loaded on first use, children are owned through shared
 * pointers, and appearance moves through begin and end pairs. Begin records the children that take
 * part in m_forwarded, and end finishes those still recorded there. An event filter on the view
 * turns parent, show, resize and layout events into appearance syncing and layout passes. Traits
 * and safe-area insets are recomputed down the tree, while windows and presentations are reached
 * through the topmost parent.
 */
#include "platform/kit/controllers/ViewController.h"

#include "platform/kit/focus/KeyboardFocus.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/TabBarItem.h"
#include "platform/kit/views/ViewOverflowScroll.h"
#include "platform/kit/controllers/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

#include <algorithm>

namespace ornivel {

namespace {
// setView() stores the controller under this property and owning() reads it back from a widget.
const char* const kControllerProperty = "ornivel.viewController";

ViewController* topContext(const ViewController* controller)
{
    auto* top = const_cast<ViewController*>(controller);
    while (top && top->parentViewController()) top = top->parentViewController();
    return top;
}

// Whether the widget, or a widget between it and the ancestor, was hidden on purpose.
bool hiddenBelow(const QWidget* widget, const QWidget* ancestor)
{
    // isVisible() would not do: it is also false when an ancestor is not on screen yet. The two
    // attributes together mean that hide() was called on this very widget. The ancestor itself is
    // not tested.
    for (const QWidget* w = widget; w && w != ancestor; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden)) return true;
    return false;
}
} // namespace

ViewController::ViewController(QString nibName) : m_nibName(std::move(nibName)) {}

ViewController::~ViewController()
{
    // A child's view belongs to the child: one that is kept (a sheet's root shown again in a new
    // container) keeps its view.
    for (auto& child : m_children) {
        // A child that someone else still holds outlives this object, so its link back is cleared.
        // Its view is detached because deleting m_view below would delete every widget still
        // nested in it.
        child->m_parent = nullptr;
        QWidget* v = child->m_view;
        if (v && m_view && m_view->isAncestorOf(v)) {
            v->hide();
            v->setParent(nullptr);
        }
    }
    m_children.clear();
    if (m_view) {
        // Removed first so that events sent while the view is being destroyed do not reach a
        // controller that is itself being destroyed.
        m_view->removeEventFilter(this);
        delete m_view.data();
    }
}

QWidget* ViewController::view()
{
    if (!m_view && m_viewWasLoaded) {
        // Loading again would run viewDidLoad a second time on a controller whose subviews are gone.
        Diagnostics::log(QStringLiteral("view"), QStringLiteral("the view of %1 was destroyed; it is not loaded again")
                                                     .arg(QString::fromLatin1(metaObject()->className())));
        return nullptr;
    }
    if (!m_view && !m_loadingView) {
        // Guards against recursion: a loadView() that calls view() gets whatever is set so far,
        // possibly null, instead of starting another load.
        m_loadingView = true;
        loadView();
        // An override of loadView() that sets no view still ends up with a plain one.
        if (!m_view) setView(new QWidget);
        m_loadingView = false;
        // Runs with the view in place and the flag cleared, so an override can call view() freely.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    setView(new QWidget);
}

void ViewController::setView(QWidget* view)
{
    if (!view || m_view == view) return;
    if (m_view && !m_loadingView) {
        Diagnostics::log(QStringLiteral("setView"), QStringLiteral("the view of %1 is already loaded").arg(QString::fromLatin1(metaObject()->className())));
        return;
    }
    // Reached only during loading, when an override sets its own view after the base loadView()
    // has set a plain one; the last view set is kept.
    if (m_view) delete m_view.data();
    m_view = view;
    m_viewWasLoaded = true;
    view->setProperty(kControllerProperty, QVariant::fromValue<QObject*>(this));
    KeyboardFocus::setScreenView(view);
    // Before the controller's own filter, so that it sees each event after the controller's
    // layout pass.
    ViewOverflowScroll::attach(view);
    // Qt runs the filter installed last first, which is what gives the order described above.
    view->installEventFilter(this);
}

void ViewController::setTitle(const QString& title)
{
    if (title == m_title) return;
    m_title = title;
    emit titleChanged(title);
}

void ViewController::addChild(std::shared_ptr<ViewController> child)
{
    if (!child || child.get() == this || child->m_parent == this) return;
    // Leaving the old parent sends the child its disappearance calls and didMoveToParent(nullptr)
    // before it hears of the new one.
    if (child->m_parent) child->removeFromParent();
    child->willMoveToParent(this);
    child->m_parent = this;
    m_children.push_back(child);
    // Covers a child whose view was put into the parent's view beforehand. didMoveToParent() is
    // not called here; the container does that when it has finished placing the child.
    child->syncAppearanceWithParent();
}

void ViewController::removeFromParent()
{
    if (!m_parent) return;
    // The parent's list may hold the last shared pointer, so erasing the entry could destroy this
    // object in the middle of the method.
    const auto keepAlive = weak_from_this().lock();
    ViewController* parent = m_parent;
    // Otherwise the parent's running transition would still try to end this controller's
    // appearance.
    parent->m_forwarded.removeAll(this);
    auto& siblings = parent->m_children;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; }),
                   siblings.end());
    m_parent = nullptr;
    // Leaving the parent takes the controller off the screen.
    if (m_state == AppearanceState::Appeared || m_state == AppearanceState::Appearing) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
    didMoveToParent(nullptr);
}

void ViewController::willMoveToParent(ViewController*) {}

void ViewController::didMoveToParent(ViewController*) {}

Window* ViewController::window() const
{
    const ViewController* top = topContext(this);
    return top ? top->m_window.data() : nullptr;
}

void ViewController::present(std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion)
{
    if (!controller) return;
    ViewController* context = topContext(this);
    // Only the topmost parent's window is looked at, so a child presents on behalf of its whole
    // container. Without a window the attempt is logged and the completion is not run.
    Window* w = context->m_window;
    if (!w) {
        Diagnostics::log(QStringLiteral("present(_:animated:completion:)"),
                         QStringLiteral("Attempt to present %1 on %2 whose view is not in the window hierarchy")
                             .arg(QString::fromLatin1(controller->metaObject()->className()),
                                  QString::fromLatin1(metaObject()->className())));
        return;
    }
    w->presentationStack().present(context, std::move(controller), animated, std::move(completion));
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    ViewController* context = topContext(this);
    if (Window* w = context->m_window) {
        PresentationStack& stack = w->presentationStack();
        // What this context presented goes first; failing that, the context itself is dismissed
        // through its presenter. If A presents B and B presents C, dismiss() on B removes C, and
        // so does dismiss() on C.
        if (stack.presentedBy(context)) {
            stack.dismissPresented(context, animated, std::move(completion));
            return;
        }
        if (ViewController* presenter = stack.presenterOf(context)) {
            stack.dismissPresented(presenter, animated, std::move(completion));
            return;
        }
    }
    // Nothing was there to dismiss, so the completion runs at once.
    if (completion) completion();
}

ViewController* ViewController::presentedViewController() const
{
    const ViewController* context = topContext(this);
    Window* w = context->m_window;
    return w ? w->presentationStack().presentedBy(context) : nullptr;
}

ViewController* ViewController::presentingViewController() const
{
    const ViewController* context = topContext(this);
    Window* w = context->m_window;
    return w ? w->presentationStack().presenterOf(context) : nullptr;
}

NavigationItem* ViewController::navigationItem()
{
    if (!m_navigationItem) m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem* ViewController::tabBarItem()
{
    // Made on first request with the controller as QObject parent, so the item dies with the
    // controller and a bar's guarded pointer to it becomes null.
    if (!m_tabBarItem) m_tabBarItem = new TabBarItem(this);
    return m_tabBarItem;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // A repeated begin in the same direction is ignored, but the opposite one is accepted
        // midway: Appearing can turn into Disappearing without viewDidAppear() ever being called.
        if (m_state == AppearanceState::Appearing || m_state == AppearanceState::Appeared) return;
        // Loading comes before the state change, so viewDidLoad() still sees the screen as not
        // appearing, and the traits are current before viewWillAppear().
        view();
        updateTraitCollection();
        m_state = AppearanceState::Appearing;
    } else {
        if (m_state == AppearanceState::Disappearing || m_state == AppearanceState::Disappeared) return;
        m_state = AppearanceState::Disappearing;
    }
    m_transitionAnimated = animated;
    m_forwarded.clear();
    for (ViewController* child : childrenForAppearanceForwarding()) m_forwarded << child;
    if (appearing) {
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    // Copied after the callback so that children which joined during it are included, while later
    // changes to the list cannot disturb the loop. A child that has already begun ignores the
    // second begin.
    const auto forwarded = m_forwarded;
    for (const auto& child : forwarded)
        if (child) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    const bool appearing = m_state == AppearanceState::Appearing;
    // An end without a matching begin does nothing.
    if (!appearing && m_state != AppearanceState::Disappearing) return;
    m_state = appearing ? AppearanceState::Appeared : AppearanceState::Disappeared;
    const auto forwarded = m_forwarded;
    // Emptied before the callback: the state is final by now, so a child added in viewDidAppear()
    // runs its own begin and end and is not ended again here.
    m_forwarded.clear();
    if (appearing) {
        viewDidAppear(m_transitionAnimated);
    } else {
        viewDidDisappear(m_transitionAnimated);
    }
    for (const auto& child : forwarded)
        if (child) child->endAppearanceTransition();
}

void ViewController::adoptIntoAppearanceTransition(ViewController* child)
{
    // Lets a child that has already begun be finished by this controller's end; the check keeps it
    // from being listed twice.
    if (child && !m_forwarded.contains(child)) m_forwarded << child;
}

QList<ViewController*> ViewController::childrenForAppearanceForwarding() const
{
    QList<ViewController*> out;
    if (!m_view || !shouldAutomaticallyForwardAppearanceMethods()) return out;
    for (const auto& child : m_children) {
        QWidget* v = child->m_view;
        // A child whose view is not loaded is passed over, not loaded. The view must also lie
        // inside this one with nothing hidden on purpose in between.
        if (v && m_view->isAncestorOf(v) && !hiddenBelow(v, m_view)) out << child.get();
    }
    return out;
}

void ViewController::syncAppearanceWithParent()
{
    ViewController* parent = m_parent;
    // Containers that forward by hand, such as the tab-bar controller, send these calls
    // themselves.
    if (!parent || !parent->shouldAutomaticallyForwardAppearanceMethods()) return;
    const bool inside = m_view && parent->m_view && parent->m_view->isAncestorOf(m_view) && !hiddenBelow(m_view, parent->m_view);
    if (inside) {
        if (m_state != AppearanceState::Disappeared) return;
        if (parent->m_state == AppearanceState::Appeared) {
            beginAppearanceTransition(true, false);
            endAppearanceTransition();
        } else if (parent->m_state == AppearanceState::Appearing) {
            // The parent is halfway through appearing, so the child begins with the same animation
            // flag and ends together with it. Under a parent already on screen, both calls run at
            // once.
            beginAppearanceTransition(true, parent->m_transitionAnimated);
            parent->adoptIntoAppearanceTransition(this);
        }
    } else if (m_state == AppearanceState::Appeared || m_state == AppearanceState::Appearing) {
        // Off the list first, so that the parent's end does not reach a child whose disappearance
        // is completed here.
        parent->m_forwarded.removeAll(this);
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
}

TraitCollection ViewController::traitCollection() const
{
    if (Window* w = window()) return w->traitCollection();
    TraitCollection traits;
    traits.userInterfaceStyle = Appearance::shared().systemStyle();
    return traits;
}

void ViewController::updateTraitCollection()
{
    // Without a view the walk stops here, children included; beginAppearanceTransition() calls
    // this again after loading.
    if (!m_view) return;
    const TraitCollection current = traitCollection();
    if (m_traits != current) {
        const auto previous = m_traits;
        m_traits = current;
        traitCollectionDidChange(previous);
    }
    // Works on a copy, because a trait callback may add or remove children.
    const auto children = m_children;
    for (const auto& child : children) child->updateTraitCollection();
}

QMargins ViewController::safeAreaInsets() const
{
    QMargins base;
    if (m_parent) {
        base = m_parent->safeAreaInsetsForChild(this);
    } else if (Window* w = m_window) {
        base = w->safeAreaInsets();
        // A sheet's card does not reach the top of the window, so window insets of 47 at the top
        // and 34 at the bottom become 0 and 34. An additional bottom inset of 50 then makes 84.
        if (w->presentationStack().isPresentedAsSheet(this)) base.setTop(0);
    }
    return base + m_additionalSafeArea;
}

QMargins ViewController::safeAreaInsetsForChild(const ViewController*) const
{
    return safeAreaInsets();
}

void ViewController::setAdditionalSafeAreaInsets(const QMargins& insets)
{
    if (insets == m_additionalSafeArea) return;
    m_additionalSafeArea = insets;
    updateSafeAreaInsets();
}

void ViewController::updateSafeAreaInsets()
{
    const QMargins current = safeAreaInsets();
    if (current != m_lastSafeArea) {
        // Remembered even when no view is loaded, so loading one later does not by itself report a
        // change.
        m_lastSafeArea = current;
        if (m_view) viewSafeAreaInsetsDidChange();
    }
    const auto children = m_children;
    // Children are visited even if the insets here are unchanged, since safeAreaInsetsForChild()
    // may give them different values.
    for (const auto& child : children) child->updateSafeAreaInsets();
}

bool ViewController::handleBackKey()
{
    const QList<ViewController*> shown = childrenForAppearanceForwarding();
    // The last shown child is asked first, and each asks its own children in turn, so the key
    // reaches the innermost screens before a container's override falls back to its own handling.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (*it && (*it)->handleBackKey()) return true;
    return false;
}

ViewController* ViewController::owning(const QWidget* widget)
{
    // The nearest marked ancestor wins: a widget in a child's view belongs to the child, not to
    // its container.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kControllerProperty);
        if (value.isValid())
            if (auto* controller = qobject_cast<ViewController*>(value.value<QObject*>())) return controller;
    }
    return nullptr;
}

void ViewController::layoutPass()
{
    // Resizes caused by the pass come back through the event filter and are ignored until it ends.
    if (m_inLayoutPass || !m_view) return;
    m_inLayoutPass = true;
    viewWillLayoutSubviews();
    QLayout* layout = m_view->layout();
    // Places the subviews now, so viewDidLayoutSubviews() reads their new geometry.
    if (layout) layout->activate();
    viewDidLayoutSubviews();
    // What the pass itself changed is laid out here: a layout request it raised on this view
    // would only start the pass again, and so on for ever. A request the pass did not raise was
    // posted for a change made elsewhere and is left to arrive: dropping it kept the screen's
    // layout unsettled for another round of the event loop.
    const bool raised = !layout || layout->activate();
    if (raised) QCoreApplication::removePostedEvents(m_view, QEvent::LayoutRequest);
    // Content taller than the view scrolls inside it.
    if (ViewOverflowScroll* overflow = ViewOverflowScroll::of(m_view)) overflow->relayout();
    m_inLayoutPass = false;
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Show:
            // Placing a child's view in its parent's, or showing it there, can be what puts the
            // child on screen, so its state is compared with the parent's at both moments.
            syncAppearanceWithParent();
            break;
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            layoutPass();
            break;
        default:
            break;
        }
    }
    // Events are only observed: the base filter returns false, so the view still handles them
    // itself.
    return QObject::eventFilter(watched, event);
}

} // namespace ornivel
