#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"

namespace ornivel {

// The guided text-to-image generation, steered by a reference picture. Passes its arguments to the
// repository and hands the reply back unchanged.
class GenerateImageUsingUnclipProtocol {
public:
    virtual ~GenerateImageUsingUnclipProtocol() = default;

    virtual void execute(const TextToImageJob& detail, const Image& referenceImage, ImageCompletion completion) = 0;
};

} // namespace ornivel
