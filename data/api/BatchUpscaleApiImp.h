#pragma once

#include "data/api/BatchUpscaleAPI.h"
#include "data/network/NetworkManagerProtocol.h"

#include <memory>

namespace ornivel {

// Sends the archive file as the part "images_zip" ("application/zip", under the archive's file
// name) with "model_version" = 1 to the upscale endpoint; the reply goes to the reply file as it
// arrives. Offline completes with InternetNotAvailable, and an archive that cannot be read or a
// reply file that is not local with ResponseError, all at once and without sending anything.
class BatchUpscaleApiImp : public BatchUpscaleAPI {
public:
    explicit BatchUpscaleApiImp(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo);

    void upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion) override;

    // The reply's file; an error of the transport as it is; any other failure ResponseError.
    static FileResult handleUploadReply(const NetworkFileResult& reply);

    const std::shared_ptr<NetworkManagerProtocol> networkManagerRepo;
};

} // namespace ornivel
