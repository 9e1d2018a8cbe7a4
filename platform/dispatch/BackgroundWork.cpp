#include "platform/vision/VisionWork.h"

#include <QThreadPool>

namespace ornivel::VisionWork {

void start(std::function<void()> task)
{
    if (!task) return;
    QThreadPool::globalInstance()->start(std::move(task));
}

} // namespace ornivel::VisionWork
