#pragma once

#include "data/api/ArtGenerationApiProtocol.h"
#include "features/roads/face/swap/FaceSwapRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Checks connectivity, then hands each request to the generation-service client and its reply
// back unchanged. Keeps no state between calls.
class FaceSwapRepositoryImpl final : public FaceSwapRepositoryProtocol {
public:
    explicit FaceSwapRepositoryImpl(std::shared_ptr<ArtGenerationApiProtocol> networkRepo);

    // An empty prompt is refused with ResponseError (after the connectivity check); a prompt of
    // spaces is sent.
    void generateFaceSwapSourceArt(const TextToImageDetail& detail, ImageCompletion completion) override;
    void generateFaceSwapArt(const FaceSwapRequest& request, ImageCompletion completion) override;

    const std::shared_ptr<ArtGenerationApiProtocol> networkRepo;
};

} // namespace ornivel
