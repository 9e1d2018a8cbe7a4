#include "data/api/BatchUpscaleApiImp.h"

#include "data/network/CheckInternet.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace ornivel {

BatchUpscaleApiImp::BatchUpscaleApiImp(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo)
    : networkManagerRepo(std::move(networkManagerRepo))
{
}

void BatchUpscaleApiImp::upscale(const QUrl& zipFileURL, DataCompletion completion)
{
    if (!CheckInternet::isOnline()) {
        completion(DataResult::failure(OrnivelError::InternetNotAvailable()));
        return;
    }
    QFile archive(zipFileURL.toLocalFile());
    if (!zipFileURL.isLocalFile() || !archive.open(QIODevice::ReadOnly)) {
        // Nothing to send: an answer now rather than a wait that never ends.
        completion(DataResult::failure(OrnivelError::ResponseError()));
        return;
    }
    const FileMultipartParam part{QStringLiteral("images_zip"), archive.readAll(), QStringLiteral("application/zip"),
                                  zipFileURL.fileName()};
    networkManagerRepo->uploadMultipart(false, ApiEndpoint::upscale, std::nullopt,
                                        nlohmann::json{{"model_version", 1}}, QList<FileMultipartParam>{part},
                                        [completion = std::move(completion)](NetworkResult reply) {
                                            completion(handleUploadReply(reply));
                                        });
}

DataResult BatchUpscaleApiImp::handleUploadReply(const NetworkResult& reply)
{
    if (reply.isSuccess()) return DataResult::success(reply.value());
    if (const OrnivelError* error = reply.error().ornivelError()) return DataResult::failure(*error);
    return DataResult::failure(OrnivelError::ResponseError());
}

} // namespace ornivel
