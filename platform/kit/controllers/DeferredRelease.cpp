#include "platform/kit/controllers/DeferredRelease.h"

#include "platform/kit/controllers/ViewController.h"

#include <QMetaObject>

namespace ornivel {

void releaseAfterCurrentEvent(std::vector<std::shared_ptr<ViewController>> controllers, QObject* context)
{
    if (controllers.empty() || !context) return;
    QMetaObject::invokeMethod(
        context,
        [held = std::move(controllers)]() mutable {
            // Their destructors may close screens again; nothing refers to the list by then.
            auto released = std::move(held);
            released.clear();
        },
        Qt::QueuedConnection);
}

} // namespace ornivel
