/*
 * Runs a text-to-image job through one call to the shared art repository, keeping no state of its
 * own between calls.
 */
#pragma once

#include "data/api/GenerateImageFromPromptProtocol.h"

#include <memory>

namespace ornivel {

class GenerateImageFromPrompt : public GenerateImageFromPromptProtocol {
public:
    explicit GenerateImageFromPrompt(std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo)
        : generateArtRepo(std::move(generateArtRepo))
    {
    }

    void execute(const TextToImageJob& detail, ImageCompletion completion) override
    {
        generateArtRepo->generateImageFromPrompt(detail, std::move(completion));
    }

    // The pointer cannot be reseated after construction and must not be null.
    const std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo;
};

} // namespace ornivel
