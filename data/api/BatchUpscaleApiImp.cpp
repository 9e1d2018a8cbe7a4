#include "data/api/BatchUpscaleApiImp.h"

#include "data/network/CheckInternet.h"
#include "data/network/NetworkError.h"
#include "data/records/ModelVersionRequest.h"
#include "platform/http/HttpError.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace ornivel {

BatchUpscaleApiImp::BatchUpscaleApiImp(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo)
    : networkManagerRepo(std::move(networkManagerRepo))
{
}

void BatchUpscaleApiImp::upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion)
{
    // Nothing is sent: the reply's place goes at once, as after any failure.
    const auto refuse = [&](const OrnivelError& error) {
        if (replyFileURL.isLocalFile()) QFile::remove(replyFileURL.toLocalFile());
        completion(FileResult::failure(error));
    };
    if (!CheckInternet::isOnline()) return refuse(OrnivelError::InternetNotAvailable());
    QFile archive(zipFileURL.toLocalFile());
    // An answer now rather than a wait that never ends.
    if (!zipFileURL.isLocalFile() || !replyFileURL.isLocalFile() || !archive.open(QIODevice::ReadOnly))
        return refuse(OrnivelError::ResponseError());
    // Read from its file as it is sent: a batch of any size never lies in memory whole.
    const FileMultipartParam part{QStringLiteral("images_zip"), QByteArray(), QStringLiteral("application/zip"),
                                  zipFileURL.fileName(), archive.fileName()};
    networkManagerRepo->uploadMultipartToFile(false, ApiEndpoint::upscale, std::nullopt,
                                              ModelVersionRequest().toJson(), QList<FileMultipartParam>{part},
                                              replyFileURL.toLocalFile(),
                                              [completion = std::move(completion)](NetworkFileResult reply) {
                                                  completion(handleUploadReply(reply));
                                              });
}

FileResult BatchUpscaleApiImp::handleUploadReply(const NetworkFileResult& reply)
{
    if (reply.isSuccess()) return FileResult::success(reply.value());
    if (const OrnivelError* error = reply.error().ornivelError()) return FileResult::failure(*error);
    // The reply's file, or the memory its full disk left it, could not take it: this machine's fault.
    if (const HttpError* http = reply.error().httpError(); http && http->kind == HttpError::Kind::LocalFailure)
        return FileResult::failure(OrnivelError::notWritten(http->message));
    return FileResult::failure(OrnivelError::ResponseError());
}

} // namespace ornivel
