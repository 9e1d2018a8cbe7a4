#pragma once

#include "platform/dispatch/MainQueue.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>

namespace ornivel::BackgroundWork {

// Work off the main thread: decoding, parsing, face detection, zip.

// Runs a task on a worker thread of the process-wide pool.
void start(std::function<void()> task);

// Runs work on a worker thread and hands its result to done on the main thread. When a context
// is given and destroyed before then, the result is dropped. Call from the thread that owns the
// context (the main thread); work must not touch objects of the main thread.
template <typename Work, typename Done>
void run(Work work, QObject* context, Done done)
{
    using T = std::invoke_result_t<Work&>;
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    start([work = std::move(work), done = std::move(done), guarded, guard]() mutable {
        T result = work();
        MainQueue::async([done = std::move(done), result = std::move(result), guarded, guard]() mutable {
            if (guarded && !guard) return;
            done(std::move(result));
        });
    });
}

} // namespace ornivel::BackgroundWork
