/*
 * Keeps one flag that a press sets and the end of a job clears, and watches at most one view whose
 * return clears it too.
 */
#include "ui/controls/JobLock.h"

#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/ViewController.h"

#include <QEvent>
#include <QWidget>

namespace ornivel {

JobLock::JobLock(QObject* parent) : QObject(parent) {}

bool JobLock::take()
{
    if (m_held) return false;
    m_held = true;
    return true;
}

void JobLock::release() { m_held = false; }

void JobLock::releaseWhenShownAgain(QWidget* view)
{
    if (m_watched == view) return;
    // The former view loses its filter, so showing it no longer ends the lock. Passing null just
    // stops the watching.
    if (m_watched) m_watched->removeEventFilter(this);
    m_watched = view;
    if (view) view->installEventFilter(this);
}

bool JobLock::sendByPush(ViewController& screen, const std::function<void()>& send)
{
    if (!take()) return false;
    releaseWhenShownAgain(screen.view());
    NavigationController* navigation = screen.navigationController();
    const ViewController* top = navigation ? navigation->topViewController() : nullptr;
    send();
    // An unchanged top controller means that send() pushed nothing, so the lock opens at once. The
    // result is still true, because the press was accepted.
    if (!navigation || navigation->topViewController() == top) release();
    return true;
}

bool JobLock::eventFilter(QObject* watched, QEvent* event)
{
    // A show event comes only to a view that was hidden: its screen has changed and come back.
    if (watched == m_watched && event->type() == QEvent::Show) release();
    return QObject::eventFilter(watched, event);
}

} // namespace ornivel
