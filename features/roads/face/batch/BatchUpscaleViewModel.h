#pragma once

#include "data/api/BatchUpscaleUseCase.h"
#include "data/storage/BatchUpscaleFiles.h"

#include <memory>

namespace ornivel {

class Container;

// One batch upscale: the pictures packed into one archive, the request, and the reply archive
// unpacked back into pictures kept as files. The file steps are the data layer's.
class BatchUpscaleViewModel {
public:
    // Every use case from the container; a missing one is a programming fault.
    explicit BatchUpscaleViewModel(Container& container);

    std::shared_ptr<BatchUpscaleUseCase> batchUpscale;
    BatchUpscaleFiles files;

    // The archive's file URL, or none when zipping failed. Synchronous.
    std::optional<QUrl> zipImages(const QList<Image>& images) { return files.zipImages(images); }
    // Synchronous; the completion runs exactly once.
    void unzipResultantImages(QByteArray zipData, const BatchUpscaleFiles::UnzipCompletion& completion)
    {
        files.unzipResultantImages(std::move(zipData), completion);
    }
};

} // namespace ornivel
