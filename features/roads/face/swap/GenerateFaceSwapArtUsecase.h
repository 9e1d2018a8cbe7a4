/*
 * Forwards a face-swap request to the repository, moving the completion along and adding no checks
 * of its own. Since execute is virtual, a subclass can stand in for the network.
 */
#pragma once

#include "features/roads/face/swap/FaceSwapRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Puts the face of one picture into another.
class GenerateFaceSwapArtUsecase {
public:
    explicit GenerateFaceSwapArtUsecase(std::shared_ptr<FaceSwapRepositoryProtocol> repo) : repo(std::move(repo)) {}
    virtual ~GenerateFaceSwapArtUsecase() = default;

    virtual void execute(const FaceSwapRequest& request, ImageCompletion completion)
    {
        repo->generateFaceSwapArt(request, std::move(completion));
    }

    const std::shared_ptr<FaceSwapRepositoryProtocol> repo;
};

} // namespace ornivel
