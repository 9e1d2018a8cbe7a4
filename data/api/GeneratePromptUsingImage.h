/*
 * Asks the shared art repository for a prompt that fits a picture; the answer is text, so it takes
 * a PromptCompletion.
 */
#pragma once

#include "data/api/GeneratePromptUsingImageProtocol.h"

#include <memory>

namespace ornivel {

class GeneratePromptUsingImage : public GeneratePromptUsingImageProtocol {
public:
    explicit GeneratePromptUsingImage(std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo)
        : generateArtRepo(std::move(generateArtRepo))
    {
    }

    void execute(const Image& image, PromptCompletion completion) override
    {
        generateArtRepo->generatePromptUsingImage(image, std::move(completion));
    }

    // Must not be null, since execute() calls through it unconditionally.
    const std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo;
};

} // namespace ornivel
