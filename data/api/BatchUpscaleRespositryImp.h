#pragma once

#include "data/api/BatchUpscaleAPI.h"
#include "data/api/BatchUpscaleRepo.h"

#include <memory>

namespace ornivel {

// Passes the client's result on; a success with an empty file becomes ResponseError.
class BatchUpscaleRespositryImp : public BatchUpscaleRepo {
public:
    explicit BatchUpscaleRespositryImp(std::shared_ptr<BatchUpscaleAPI> api);

    void upscale(const QUrl& zipFileURL, const QUrl& replyFileURL, FileCompletion completion) override;

    const std::shared_ptr<BatchUpscaleAPI> api;
};

} // namespace ornivel
