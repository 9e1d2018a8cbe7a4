/*
 * Drives the Qt event loop by hand from the calling thread, for tests that wait on a condition, a
 * settled layout or idle workers. runUntil() is the polling loop, and runUntilIdle() builds on it
 * and on runPending().
 */
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>

namespace ornivel::test {

bool runUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // One last look, for a condition that came true just as the time ran out.
        if (deadline.hasExpired()) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Objects given to deleteLater() may otherwise wait for an outer event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

bool runUntilIdle(const std::function<bool()>& busy, int timeoutMs)
{
    const auto idle = [&] { return QThreadPool::globalInstance()->activeThreadCount() == 0 && !(busy && busy()); };
    // Idle before and after delivering: what the delivery started has ended as well.
    return runUntil([&] {
        if (!idle()) return false;
        runPending();
        return idle();
    }, timeoutMs);
}

void runPending(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace ornivel::test
