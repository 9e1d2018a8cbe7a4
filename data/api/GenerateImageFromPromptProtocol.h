#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"

namespace ornivel {

// The plain text-to-image generation. Passes its arguments to the repository and hands the reply
// back unchanged.
class GenerateImageFromPromptProtocol {
public:
    virtual ~GenerateImageFromPromptProtocol() = default;

    virtual void execute(const TextToImageJob& detail, ImageCompletion completion) = 0;
};

} // namespace ornivel
