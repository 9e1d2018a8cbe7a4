/*
 * The widget that shows a root controller's view with presented controllers over it, and passes on
 * to both what happens to the window: showing, hiding, resizing, new safe-area insets and new
 * traits. The window shares ownership of the root, whose pointer back is set and cleared here.
 * Windows enter themselves in a process-wide list, beside one slot for the key window; both hold
 * guarded pointers, so a window that is gone reads as null.
 */
#include "platform/kit/Window.h"

#include "platform/kit/Appearance.h"
#include "platform/kit/PresentationStack.h"
#include "platform/kit/ViewController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {
QList<QPointer<Window>>& allWindows()
{
    static QList<QPointer<Window>> windows;
    return windows;
}

QPointer<Window>& keyWindowSlot()
{
    static QPointer<Window> key;
    return key;
}
} // namespace

Window::Window(QWidget* parent) : QWidget(parent), m_presentations(new PresentationStack(this))
{
    setObjectName(QStringLiteral("window"));
    resize(kDefaultSize);
    setMinimumSize(240, 320);
    setAutoFillBackground(true);
    allWindows().append(this);
    // Set directly, not through applyTraits(), so a new window starts in its style without
    // announcing a change.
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
    // Others may share the root and outlive the window, so its pointer back must not stay.
    if (m_root) m_root->m_window = nullptr;
    // Presented controllers and the root leave before the widgets they show are torn down.
    m_presentations->windowClosing();
    if (m_root) {
        if (QWidget* view = m_root->viewIfLoaded()) {
            view->hide();
            // QWidget's destructor deletes the children it still has; a detached view is left to
            // its controller.
            view->setParent(nullptr);
        }
        m_root.reset();
    }
}

QSize Window::sizeFitting(const QSize& wanted, const QSize& available, const QSize& minimum)
{
    // Also keeps the divisions below from meeting a zero width or height.
    if (wanted.isEmpty() || available.isEmpty()) return wanted.expandedTo(minimum);
    // One scale for both sides keeps the shape, and 1.0 keeps it from growing: 400x800 wanted in
    // 1000x600 gives 0.75, so 300x600. The minimum is applied last and wins even over the
    // available size.
    const double scale = std::min({1.0, double(available.width()) / wanted.width(), double(available.height()) / wanted.height()});
    const QSize fitted(int(std::floor(wanted.width() * scale)), int(std::floor(wanted.height() * scale)));
    return fitted.expandedTo(minimum);
}

void Window::setRootViewController(std::shared_ptr<ViewController> root)
{
    if (root == m_root) return;
    if (m_root) {
        // The old root is told that it leaves, and is unhooked, while it is still held: the
        // assignment below may drop its last reference.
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
    view->setGeometry(rect());
    // Keeps the root beneath presented widgets that are already in the window.
    view->lower();
    view->show();
    m_root->updateSafeAreaInsets();
    // In a hidden window the root hears of its appearance from showEvent() instead.
    if (isVisible()) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

void Window::makeKeyAndVisible()
{
    // Set before show(), so that code run by the showing already finds this window key.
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
    // With no key window, the oldest living one stands in; null means there is none.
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
    // An override that resolves to the style already in force, such as dark on a window already
    // dark, ends here and tells nobody.
    if (traits == m_traits) return;
    const TraitCollection previous = m_traits;
    // Stored before anyone is told, so handlers that ask the window get the new traits; the signal
    // goes out last and carries the old ones.
    m_traits = traits;
    setPalette(Appearance::palette(traits.userInterfaceStyle));
    // The search goes through all depths, so nested views get the event too; TextView, for one,
    // resolves its colours again on it.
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
    if (m_root && m_root->viewIfLoaded()) m_root->viewIfLoaded()->setGeometry(rect());
    m_presentations->layout();
}

void Window::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, as when the window is minimised or restored,
    // and count as neither appearing nor disappearing.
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
    // The reverse of showEvent(): what lies on top leaves first, then the root.
    m_presentations->windowHidden();
    if (m_root) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}

void Window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_presentations->handleEscape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Window::changeEvent(QEvent* event)
{
    // The event comes on gaining and on losing activation. A loss leaves the slot alone, so the
    // last active window stays key while another program is in front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) keyWindowSlot() = this;
    QWidget::changeEvent(event);
}

} // namespace ornivel
