#include "data/api/BatchUpscaleRespositryImp.h"

#include <QFile>
#include <QFileInfo>

namespace ornivel {

BatchUpscaleRespositryImp::BatchUpscaleRespositryImp(std::shared_ptr<BatchUpscaleAPI> api) : api(std::move(api)) {}

void BatchUpscaleRespositryImp::upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion)
{
    api->upscale(zipFileURL, replyFileURL, [completion = std::move(completion)](FileResult result) {
        if (result.isSuccess() && QFileInfo(result.value().toLocalFile()).size() == 0) {
            QFile::remove(result.value().toLocalFile());
            return completion(FileResult::failure(OrnivelError::ResponseError()));
        }
        completion(std::move(result));
    });
}

} // namespace ornivel
