/*
 * Passes each public call on to the network manager with a single task group, leaving the other
 * groups out of the request.
 */
#include "ui/dialogs/RequestCancellation.h"

#include "data/network/NetworkManagerProtocol.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"

namespace ornivel {

namespace {

void cancel(SessionTaskGroup group)
{
    // Looked up on every call, so no manager is held between calls.
    Container* container = SharedContainer::tryGet();
    if (!container) return;
    if (auto manager = container->resolve<NetworkManagerProtocol>()) manager->cancelSessionTasks({group});
}

} // namespace

void RequestCancellation::cancelDataTasks()
{
    cancel(SessionTaskGroup::dataTasks);
}

void RequestCancellation::cancelUploadTasks()
{
    cancel(SessionTaskGroup::uploadTasks);
}

void RequestCancellation::cancelDownloadTasks()
{
    cancel(SessionTaskGroup::downloadTasks);
}

} // namespace ornivel
