#pragma once

#include "data/api/GenerationCompletion.h"
#include "features/roads/face/swap/FaceSwapRequest.h"

namespace ornivel {

struct TextToImageDetail;

// The two network operations of face swap. Offline and refused inputs complete at once, on the
// caller's thread; replies complete on the main thread.
class FaceSwapRepositoryProtocol {
public:
    virtual ~FaceSwapRepositoryProtocol() = default;

    // The target picture generated from a prompt.
    virtual void generateFaceSwapSourceArt(const TextToImageDetail& detail, ImageCompletion completion) = 0;
    // The face of the foreground picture put into the background picture.
    virtual void generateFaceSwapArt(const FaceSwapRequest& request, ImageCompletion completion) = 0;
};

} // namespace ornivel
