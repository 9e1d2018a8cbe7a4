#pragma once

#include "data/api/GenerationCompletion.h"
#include "platform/core/Image.h"

#include <functional>

namespace ornivel {

// Upscale and face fix of one picture by the generation service.
class ImageEnhancementRespositoryProtocol {
public:
    using FaceCheck = std::function<void(bool faceFound)>;

    virtual ~ImageEnhancementRespositoryProtocol() = default;

    // Offline and unencodable pictures complete at once; otherwise on the main thread.
    virtual void enhanceImage(const Image& image, ImageCompletion completion) = 0;

    // Looks for a face first. faceCheck hears once whether one was found, before anything is
    // uploaded; when none was, completion is never called. Offline, only completion is called,
    // at once, with InternetNotAvailable.
    virtual void facefixImage(const Image& image, FaceCheck faceCheck, ImageCompletion completion) = 0;
};

} // namespace ornivel
