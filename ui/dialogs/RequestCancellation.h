#pragma once

namespace ornivel {

// Cancels one group of the running requests of the shared container's transport: plain
// requests (what the shared dialog's primary button drops), uploads, or downloads. Without a
// container there is no transport, and nothing to cancel.
class RequestCancellation {
public:
    static void cancelDataTasks();
    static void cancelUploadTasks();
    static void cancelDownloadTasks();
};

} // namespace ornivel
