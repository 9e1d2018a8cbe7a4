#pragma once

#include "data/api/BatchUpscaleRepo.h"

#include <memory>

namespace ornivel {

// The batch upscale: the file URL of the archive and the file URL the reply archive goes to in,
// that file or an OrnivelError out.
class BatchUpscaleUseCase {
public:
    explicit BatchUpscaleUseCase(std::shared_ptr<BatchUpscaleRepo> repository) : repository(std::move(repository)) {}

    void execute(const QUrl& input, const QUrl& replyFile, FileCompletion completion)
    {
        repository->upscale(input, replyFile, std::move(completion));
    }

    const std::shared_ptr<BatchUpscaleRepo> repository;
};

} // namespace ornivel
