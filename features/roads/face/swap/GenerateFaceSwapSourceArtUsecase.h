#pragma once

#include "features/roads/face/swap/FaceSwapRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Generates the target picture of a face swap from a prompt and its settings.
class GenerateFaceSwapSourceArtUsecase {
public:
    explicit GenerateFaceSwapSourceArtUsecase(std::shared_ptr<FaceSwapRepositoryProtocol> repo) : repo(std::move(repo)) {}
    virtual ~GenerateFaceSwapSourceArtUsecase() = default;

    virtual void execute(const TextToImageDetail& detail, ImageCompletion completion)
    {
        repo->generateFaceSwapSourceArt(detail, std::move(completion));
    }

    const std::shared_ptr<FaceSwapRepositoryProtocol> repo;
};

} // namespace ornivel
