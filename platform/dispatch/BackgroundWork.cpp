/*
 * Queues tasks on Qt's global thread pool and ignores an empty function.
 */
#include "platform/dispatch/BackgroundWork.h"

#include <QThreadPool>

namespace ornivel::BackgroundWork {

void start(std::function<void()> task)
{
    if (!task) return;
    QThreadPool::globalInstance()->start(std::move(task));
}

} // namespace ornivel::BackgroundWork
