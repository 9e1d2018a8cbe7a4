#pragma once

#include "data/api/BatchUpscaleUseCase.h"

#include <memory>

namespace ornivel {

// The tools screen's model: it keeps the batch-upscale use case for the screen's life.
class ToolsViewModel {
public:
    explicit ToolsViewModel(std::shared_ptr<BatchUpscaleUseCase> batchUpscale) : batchUpscale(std::move(batchUpscale)) {}

    const std::shared_ptr<BatchUpscaleUseCase> batchUpscale;
};

} // namespace ornivel
