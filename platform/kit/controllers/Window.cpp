#include "platform/kit/controllers/Window.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/focus/ArrowFocus.h"
#include "platform/kit/focus/ClickFocus.h"
#include "platform/kit/focus/FocusRing.h"
#include "platform/kit/focus/FocusHandOver.h"
#include "platform/kit/focus/FocusRows.h"
#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/controllers/PresentationLayer.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/controllers/ViewController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {
QList<QPointer<Window>>& allWindows()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

// An overlay over the whole window that holds the keys for itself (a tip) is no control to ring.
bool coversWindow(const QWidget* w)
{
    const QWidget* top = w->window();
    return qint64(w->width()) * w->height() * 10 >= qint64(top->width()) * top->height() * 9;
}

QPointer<Window>& keyWindowSlot()
{
    static QPointer<Window> key;
    return key;
}
} // namespace

Window::Window(QWidget* parent)
    : QWidget(parent), m_presentations(new PresentationStack(this)), m_focusRing(new FocusRing(this)),
      m_handOver(std::make_unique<FocusHandOver>(this, m_focusRing, [this] { return keyboardScope(); }))
{
    setObjectName(QStringLiteral("window"));
    Accessibility::installInterfaces();
    resize(kDefaultSize);
    setMinimumSize(240, 320);
    setAutoFillBackground(true);
    allWindows().append(this);
    // Installed first, so that the window's own filter, which tells a click from a key, sees a press before it.
    new ClickFocus(this, *m_handOver);
    qApp->installEventFilter(this);
    m_traits.userInterfaceStyle = Appearance::resolve(m_override);
    setPalette(Appearance::palette(m_traits.userInterfaceStyle));
    connect(&Appearance::shared(), &Appearance::systemStyleChanged, this, &Window::applyTraits);
}

Window::~Window()
{
    allWindows().removeAll(this);
    allWindows().removeAll(nullptr);
    // What runs while the window goes (event filters, destructors) finds it neither key nor showing.
    if (keyWindowSlot() == this) keyWindowSlot() = nullptr;
    if (m_root) m_root->m_window = nullptr;
    // Presented controllers and the root leave before the widgets they show are torn down.
    m_presentations->windowClosing();
    if (m_root) {
        if (QWidget* view = m_root->viewIfLoaded()) {
            view->hide();
            view->setParent(nullptr);
        }
        m_root.reset();
    }
}

QSize Window::sizeFitting(const QSize& wanted, const QSize& available, const QSize& minimum)
{
    if (wanted.isEmpty() || available.isEmpty()) return wanted.expandedTo(minimum);
    const double scale = std::min({1.0, double(available.width()) / wanted.width(), double(available.height()) / wanted.height()});
    const QSize fitted(int(std::floor(wanted.width() * scale)), int(std::floor(wanted.height() * scale)));
    return fitted.expandedTo(minimum);
}

void Window::setRootViewController(std::shared_ptr<ViewController> root)
{
    if (root == m_root) return;
    if (m_root) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
        if (QWidget* view = m_root->viewIfLoaded()) {
            view->hide();
            view->setParent(nullptr);
        }
        m_root->m_window = nullptr;
    }
    m_root = std::move(root);
    if (!m_root) return;
    m_root->m_window = this;
    QWidget* view = m_root->view();
    view->setParent(this);
    view->setGeometry(contentRect());
    view->lower();
    view->show();
    m_root->updateSafeAreaInsets();
    if (isVisible()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible()
{
    keyWindowSlot() = this;
    show();
    // The offscreen platform used by tests has no window stacking.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
        activateWindow();
    }
}

Window* Window::keyWindow()
{
    if (keyWindowSlot()) return keyWindowSlot();
    for (const auto& w : allWindows())
        if (w) return w;
    return nullptr;
}

QList<Window*> Window::windows()
{
    QList<Window*> out;
    for (const auto& w : allWindows())
        if (w) out << w;
    return out;
}

void Window::setSafeAreaInsets(const QMargins& insets)
{
    if (insets == m_safeArea) return;
    m_safeArea = insets;
    m_presentations->layout();
    if (m_root) m_root->updateSafeAreaInsets();
    for (ViewController* presented : m_presentations->presentedControllers()) presented->updateSafeAreaInsets();
}

void Window::setOverrideUserInterfaceStyle(UserInterfaceStyle style)
{
    m_override = style;
    applyTraits();
}

void Window::applyTraits()
{
    TraitCollection traits;
    traits.userInterfaceStyle = Appearance::resolve(m_override);
    if (traits == m_traits) return;
    const TraitCollection previous = m_traits;
    m_traits = traits;
    setPalette(Appearance::palette(traits.userInterfaceStyle));
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        QEvent event(Appearance::traitChangeEventType());
        QCoreApplication::sendEvent(w, &event);
        w->update();
    }
    if (m_root) m_root->updateTraitCollection();
    for (ViewController* presented : m_presentations->presentedControllers()) presented->updateTraitCollection();
    emit traitCollectionChanged(previous);
}

QRect Window::contentRect() const
{
    if (width() <= kMaximumContentWidth) return rect();
    return QRect((width() - kMaximumContentWidth) / 2, 0, kMaximumContentWidth, height());
}

QList<ViewController*> Window::presentedViewControllers() const
{
    return m_presentations->presentedControllers();
}

ViewController* Window::topPresentedViewController() const
{
    const auto presented = m_presentations->presentedControllers();
    return presented.isEmpty() ? m_root.get() : presented.last();
}

void Window::resizeEvent(QResizeEvent*)
{
    // Without a window manager, or with one that leaves the size hints aside, the window can be
    // given less than its minimum, and the screens laid out for that minimum would show cut: the
    // window asks for it back, once for a size, so that a manager that insists is not fought.
    const QSize bounded = size().expandedTo(minimumSize());
    if (bounded != size() && size() != m_undersized) {
        m_undersized = size();
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
    }
    if (m_root && m_root->viewIfLoaded()) m_root->viewIfLoaded()->setGeometry(contentRect());
    m_presentations->layout();
}

void Window::showEvent(QShowEvent* event)
{
    if (event->spontaneous()) return;
    if (m_root && !m_presentations->isCovered(m_root.get())) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
    m_presentations->windowShown();
}

void Window::hideEvent(QHideEvent* event)
{
    if (event->spontaneous()) return;
    m_presentations->windowHidden();
    if (m_root) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}

void Window::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool handled = false;
    // An overlay laid over every screen (a walkthrough, a form) has the keys first, focused or not.
    QWidget* scope = keyboardScope();
    const bool overlay = scope && !qobject_cast<PresentationLayer*>(scope) && (!m_root || scope != m_root->viewIfLoaded());
    if (overlay && !m_forwardingKey && !scope->isAncestorOf(QApplication::focusWidget()) && event->key() != Qt::Key_Tab
        && event->key() != Qt::Key_Backtab) {
        // A key the overlay leaves comes back up to this window; it then goes no further.
        m_forwardingKey = true;
        event->setAccepted(true);
        QCoreApplication::sendEvent(scope, event);
        m_forwardingKey = false;
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        handled = modifiers == Qt::NoModifier && goBack(true);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (modifiers == Qt::AltModifier && event->key() == Qt::Key_Left) handled = goBack(false);
        else if (modifiers == Qt::NoModifier) handled = pageByKey(event->key() == Qt::Key_Left ? -1 : 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        handled = modifiers == Qt::NoModifier && pressDefaultButton();
        break;
    case Qt::Key_Space:
        // Buttons take Space themselves; a view that a tap recogniser makes a control does not.
        handled = modifiers == Qt::NoModifier && KeyboardFocus::isTapTarget(QApplication::focusWidget())
               && KeyboardFocus::activate(QApplication::focusWidget());
        break;
    default:
        break;
    }
    if (handled) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool Window::goBack(bool closesSheet)
{
    // A key held down must not go back several screens while the first transition runs.
    if (m_presentations->isTransitioning()) return true;
    // An overlay above every screen answers Escape itself; nothing beneath it goes back.
    QWidget* scope = keyboardScope();
    if (scope && !qobject_cast<PresentationLayer*>(scope) && (!m_root || scope != m_root->viewIfLoaded())) return false;
    ViewController* top = topPresentedViewController();
    if (top && top->handleBackKey()) return true;
    return closesSheet && m_presentations->handleEscape();
}

QWidget* Window::keyboardScope() const
{
    // The top-most of what lies on the window: a presentation, the root's view, or an overlay
    // that a service lays over everything (a consent form, a tip).
    const QObjectList& stacked = children();
    for (auto it = stacked.crbegin(); it != stacked.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w == m_focusRing || !w->isVisible()) continue;
        return w;
    }
    return m_root ? m_root->viewIfLoaded() : nullptr;
}

bool Window::focusNextPrevChild(bool next)
{
    // Qt also asks for the next control when the focused one is hidden or disabled. That is no
    // Tab: the keys are held nowhere, so that no text field begins editing on its own.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && (!focused->isVisible() || !focused->isEnabled())) {
        m_handOver->controlWent(focused);
        return true;
    }
    QWidget* scope = keyboardScope();
    QWidget* anchor = KeyboardFocus::heldNowhere(this) ? m_handOver->anchor(scope) : nullptr;
    if (!scope) return QWidget::focusNextPrevChild(next);
    if (!KeyboardFocus::move(scope, next, anchor)) {
        // Nothing to stop on up there (a sheet that shows only its empty state): Tab stays with
        // it rather than walking onto what lies beneath, on the screen's view when that holds it.
        if (KeyboardFocus::isScreenView(focused) && scope->isAncestorOf(focused)) return true;
        if (scope->focusPolicy() != Qt::NoFocus) scope->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        else KeyboardFocus::holdNowhere(this);
        return true;
    }
    if (m_handOver->keyboardLast()) m_focusRing->follow(QApplication::focusWidget());
    return true;
}

void Window::returnFocus(QWidget* opener)
{
    m_handOver->returnFocus(opener);
}

void Window::keepFocusInOverlay(QWidget* focused)
{
    // An overlay a service lays over everything (a consent form) is modal: the focus that lands
    // beneath it (given back by a screen that appeared or a sheet that left) goes into it, on the
    // control it last focused, else its first.
    QWidget* scope = keyboardScope();
    if (!focused || focused == this || !isAncestorOf(focused) || !scope || qobject_cast<PresentationLayer*>(scope) ||
        (m_root && scope == m_root->viewIfLoaded()) || KeyboardFocus::isWithin(scope, focused) ||
        scope->focusPolicy() == Qt::NoFocus)
        return;
    QPointer<QWidget> overlay = scope;
    QTimer::singleShot(0, this, [this, overlay] {
        if (!overlay || overlay != keyboardScope() || KeyboardFocus::isWithin(overlay, QApplication::focusWidget())) return;
        QWidget* target = overlay->focusWidget();
        if (!target || !KeyboardFocus::isWithin(overlay, target) || !UserInteraction::takesTouches(target)) {
            const QList<QWidget*> order = KeyboardFocus::tabOrder(overlay);
            target = order.isEmpty() ? overlay.data() : order.first();
        }
        target->setFocus(Qt::OtherFocusReason);
    });
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // A view that takes no touches takes no key either.
    if (UserInteraction::holdsBack(watched, event, this)) return true;
    switch (event->type()) {
    case QEvent::Hide:
        // An overlay laid over everything that closed (a consent form) leaves the focus to what
        // is on top now.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->parentWidget() == this && w != m_focusRing && !qobject_cast<PresentationLayer*>(w))
            QTimer::singleShot(0, this, [this] { m_handOver->focusTopAfterOverlay(); });
        break;
    case QEvent::FocusIn:
        // A control takes the keys (not the window, nor its window system's window).
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && w->hasFocus()) m_handOver->forgetAnchor();
        keepFocusInOverlay(qobject_cast<QWidget*>(watched));
        // Wherever the focus goes while the keyboard is in use (back to a control after a sheet,
        // onto the cell a reload put in the place of the focused one), the ring goes with it.
        // A presentation or a screen's whole view that holds the focus for its keys is no control.
        if (auto* w = qobject_cast<QWidget*>(watched); m_handOver->keyboardLast() && w && w != this && isAncestorOf(w) && w->hasFocus()
                                                      && !qobject_cast<PresentationLayer*>(w) && !KeyboardFocus::isScreenView(w) && !coversWindow(w))
            m_focusRing->follow(w);
        break;
    case QEvent::FocusOut:
        // Disabled with the view around it, a control lets the keys go nowhere.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && !w->isEnabled() && !QApplication::focusWidget())
            m_handOver->controlDisabled(w);
        break;
    case QEvent::KeyPress:
        m_handOver->setKeyboardLast(true);
        // The arrows move between the rows of a list or a grid before the list scrolls by them.
        if (auto* key = static_cast<QKeyEvent*>(event); watched == QApplication::focusWidget()
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && isAncestorOf(QApplication::focusWidget())
            && KeyboardFocus::isWithin(keyboardScope(), QApplication::focusWidget()) && ArrowFocus::move(QApplication::focusWidget(), key->key()))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // A click made for Enter or Space is the keyboard's.
        if (!KeyboardFocus::isClicking()) m_handOver->setKeyboardLast(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool Window::pressDefaultButton()
{
    QWidget* scope = keyboardScope();
    if (!scope) return false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && scope->isAncestorOf(focused)) {
        if (KeyboardFocus::activate(focused)) return true;
        // Enter is the focused control's even while it takes nothing: no other button goes instead.
        if (qobject_cast<QAbstractButton*>(focused) || KeyboardFocus::isTapTarget(focused)) return true;
    }
    for (Button* button : scope->findChildren<Button*>()) {
        if (button->isDefault() && button->isVisibleTo(scope) && UserInteraction::takesTouches(button)) {
            button->animateClick();
            return true;
        }
    }
    return false;
}

bool Window::pageByKey(int direction)
{
    QWidget* scope = keyboardScope();
    if (!scope) return false;
    if (QWidget* own = KeyboardFocus::arrowKeyPager(scope)) {
        QKeyEvent key(QEvent::KeyPress, direction < 0 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(own, &key);
        return true;
    }
    return FocusRows::turnPage(scope, direction);
}

void Window::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) keyWindowSlot() = this;
    QWidget::changeEvent(event);
}

} // namespace ornivel
