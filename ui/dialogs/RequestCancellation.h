#pragma once

#include <memory>

namespace ornivel {

class NetworkManagerProtocol;

// Cancels one group of the transport's running requests: plain requests (what the shared dialog's
// primary button drops), uploads, or downloads.
class RequestCancellation {
public:
    static void cancelDataTasks();
    static void cancelUploadTasks();
    static void cancelDownloadTasks();

    // The transport whose requests are cancelled. Until one is set, a transport over the shared
    // HTTP session, which is where every request of the app runs.
    static std::shared_ptr<NetworkManagerProtocol> networkManager();
    static void setNetworkManager(std::shared_ptr<NetworkManagerProtocol> manager);
};

} // namespace ornivel
