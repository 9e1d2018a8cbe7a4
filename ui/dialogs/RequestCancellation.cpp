#include "ui/dialogs/RequestCancellation.h"

#include "data/network/NetworkManagerImpl.h"
#include "platform/http/HttpSession.h"

namespace ornivel {

namespace {

std::shared_ptr<NetworkManagerProtocol>& holder()
{
    static std::shared_ptr<NetworkManagerProtocol> manager;
    return manager;
}

void cancel(SessionTaskGroup group)
{
    if (auto manager = RequestCancellation::networkManager()) manager->cancelSessionTasks({group});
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

std::shared_ptr<NetworkManagerProtocol> RequestCancellation::networkManager()
{
    auto& manager = holder();
    // Cancelling needs only the session, so no base URL or token is given here.
    if (!manager) manager = std::make_shared<NetworkManagerImpl>(HttpSession::shared(), NetworkManagerConfig{});
    return manager;
}

void RequestCancellation::setNetworkManager(std::shared_ptr<NetworkManagerProtocol> manager)
{
    holder() = std::move(manager);
}

} // namespace ornivel
