/*
 * Ends the program once the start has reached a real screen, for runs that ask for it through the
 * environment. The watcher hangs on the window's presentation stack and looks again at each
 * change, until the first presented controller is the home or the introduction and has fully
 * appeared. It then reports on stderr and queues the quit.
 */
#include "app/splash/QuitWhenStarted.h"

#include "app/navigation/HomeNavigationController.h"
#include "features/roads/onboarding/OnboardingViewController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace ornivel {

void QuitWhenStarted::installIfAsked(Window& window)
{
    if (qEnvironmentVariableIsEmpty(kVariable)) return;
    // The window, passed on as QObject parent, owns the watcher and deletes it.
    new QuitWhenStarted(window);
}

QuitWhenStarted::QuitWhenStarted(Window& window) : QObject(&window), m_window(&window)
{
    connect(&window.presentationStack(), &PresentationStack::changed, this, &QuitWhenStarted::check);
}

void QuitWhenStarted::check()
{
    if (m_done || !m_window) return;
    const PresentationStack& stack = m_window->presentationStack();
    if (stack.isTransitioning()) return;
    const QList<ViewController*> presented = stack.presentedControllers();
    if (presented.isEmpty()) return;
    ViewController* first = presented.front();
    if (first->appearanceState() != ViewController::AppearanceState::Appeared) return;
    const char* reached = dynamic_cast<HomeNavigationController*>(first)   ? "the home"
                          : dynamic_cast<OnboardingViewController*>(first) ? "the introduction before the home"
                                                                           : nullptr;
    // A dialog ends here with m_done still false, so later changes are examined too.
    if (!reached) return;
    // Set before the quit is queued, so a further change in between cannot report twice.
    m_done = true;
    std::fprintf(stderr, "ornivel: started: %s is shown; quitting (%s is set)\n", reached, kVariable);
    std::fflush(stderr);
    // After the transition's own completion has run.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

} // namespace ornivel
