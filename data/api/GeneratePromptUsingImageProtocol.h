#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"

namespace ornivel {

// A prompt written from a picture. Passes its arguments to the repository and hands the reply back
// unchanged.
class GeneratePromptUsingImageProtocol {
public:
    virtual ~GeneratePromptUsingImageProtocol() = default;

    virtual void execute(const Image& image, PromptCompletion completion) = 0;
};

} // namespace ornivel
