/*
 * Hands work to the main thread: async() queues it on the application object, even when called
 * from the main thread itself, and asyncAfter() passes it to the current scheduler.
 */
#include "platform/dispatch/MainQueue.h"

#include "platform/dispatch/Scheduler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace ornivel::MainQueue {

void async(std::function<void()> fn)
{
    if (!fn) return;
    auto* app = QCoreApplication::instance();
    if (!app) return; // no event loop will ever run it
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

void async(QObject* context, std::function<void()> fn)
{
    // A null guard would look like a destroyed context and drop the call, so this case takes the
    // plain overload.
    if (!context) {
        async(std::move(fn));
        return;
    }
    async([guard = QPointer<QObject>(context), fn = std::move(fn)] {
        if (guard) fn();
    });
}

void asyncAfter(double seconds, std::function<void()> fn)
{
    asyncAfter(seconds, nullptr, std::move(fn));
}

void asyncAfter(double seconds, QObject* context, std::function<void()> fn)
{
    if (!fn) return;
    // The shared pointer keeps the scheduler alive through the call, even if setCurrent() replaces
    // it meanwhile.
    Scheduler::currentShared()->schedule(seconds, context, std::move(fn));
}

bool isMainThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace ornivel::MainQueue
