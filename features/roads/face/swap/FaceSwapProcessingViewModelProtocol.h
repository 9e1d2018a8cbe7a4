#pragma once

#include "data/network/OrnivelError.h"
#include "platform/core/Image.h"

namespace ornivel {

// What the face-swap view model tells its screen. Every call comes on the main thread.
class FaceSwapProcessingViewModelProtocol {
public:
    virtual ~FaceSwapProcessingViewModelProtocol() = default;
    virtual void sourceArtGenerationDidStart() = 0;
    virtual void sourceArtGenerationDidEnd() = 0;
    // A generated target picture with exactly one face.
    virtual void sourceArtDidArrive(const Image& target) = 0;
    virtual void faceSwapDidStart() = 0;
    virtual void faceSwapDidEnd() = 0;
    virtual void faceSwapDidArrive(const Image& swapped) = 0;
    virtual void faceSwapDidFail(const OrnivelError& error) = 0;
};

} // namespace ornivel
