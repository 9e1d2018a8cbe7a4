/*
 * Gives one test its window and its animation setting, and on destruction removes the window and
 * restores the process-wide setting found at the start.
 */
#include "tests/support/KitScope.h"

#include "platform/kit/base/Animation.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QApplication>
#include <QCoreApplication>

namespace ornivel::test {

KitScope::KitScope(bool animations) : m_animationsBefore(Animation::areEnabled()), m_window(std::make_unique<Window>())
{
    Animation::setEnabled(animations);
}

KitScope::~KitScope()
{
    m_window.reset();
    // Deletions put off with deleteLater() run now, after the window has gone and before the
    // animation setting changes back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Animation::setEnabled(m_animationsBefore);
}

void KitScope::show(std::shared_ptr<ViewController> root)
{
    m_window->setRootViewController(std::move(root));
    m_window->makeKeyAndVisible();
}

void KitScope::activate()
{
    m_window->activateWindow();
    QApplication::setActiveWindow(m_window.get());
}

} // namespace ornivel::test
