#pragma once

#include "data/api/BatchUpscaleRepo.h"

#include <memory>

namespace ornivel {

// The batch upscale: the file URL of the archive in, the data of the reply archive or an
// OrnivelError out.
class BatchUpscaleUseCase {
public:
    explicit BatchUpscaleUseCase(std::shared_ptr<BatchUpscaleRepo> repository) : repository(std::move(repository)) {}

    void execute(const QUrl& input, DataCompletion completion) { repository->upscale(input, std::move(completion)); }

    const std::shared_ptr<BatchUpscaleRepo> repository;
};

} // namespace ornivel
