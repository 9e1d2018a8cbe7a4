#include "data/api/BatchUpscaleRespositryImp.h"

namespace ornivel {

BatchUpscaleRespositryImp::BatchUpscaleRespositryImp(std::shared_ptr<BatchUpscaleAPI> api) : api(std::move(api)) {}

void BatchUpscaleRespositryImp::upscale(const QUrl& zipFileURL, DataCompletion completion)
{
    api->upscale(zipFileURL, [completion = std::move(completion)](DataResult result) {
        if (result.isSuccess() && result.value().isEmpty())
            return completion(DataResult::failure(OrnivelError::ResponseError()));
        completion(std::move(result));
    });
}

} // namespace ornivel
