/*
 * Wraps the caller's completion so that a reply from the batch-upscale client is checked for
 * emptiness, in memory or on disk, before it is handed on.
 */
#include "data/api/BatchUpscaleRespositryImp.h"

#include <QFile>
#include <QFileInfo>

namespace ornivel {

BatchUpscaleRespositryImp::BatchUpscaleRespositryImp(std::shared_ptr<BatchUpscaleAPI> api) : api(std::move(api)) {}

void BatchUpscaleRespositryImp::upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion)
{
    api->upscale(zipFileURL, replyFileURL, [completion = std::move(completion)](FileResult result) {
        // The value is read only after isSuccess(). QFileInfo reports size 0 for a file that does
        // not exist, so a missing file counts as empty too.
        const bool empty = result.isSuccess()
            && (result.value().inMemory() ? result.value().bytes.isEmpty() : QFileInfo(result.value().file).size() == 0);
        if (empty) {
            if (!result.value().inMemory()) QFile::remove(result.value().file);
            return completion(FileResult::failure(OrnivelError::ResponseError()));
        }
        completion(std::move(result));
    });
}

} // namespace ornivel
