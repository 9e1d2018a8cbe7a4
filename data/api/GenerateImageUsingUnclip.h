/*
 * Runs a text-to-image job together with its reference picture through one call to the shared art
 * repository, without checking or changing either.
 */
#pragma once

#include "data/api/GenerateImageUsingUnclipProtocol.h"

#include <memory>

namespace ornivel {

class GenerateImageUsingUnclip : public GenerateImageUsingUnclipProtocol {
public:
    explicit GenerateImageUsingUnclip(std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo)
        : generateArtRepo(std::move(generateArtRepo))
    {
    }

    void execute(const TextToImageJob& detail, const Image& referenceImage, ImageCompletion completion) override
    {
        // Job and picture go on by reference, so neither is copied here.
        generateArtRepo->generateImageUsingUnclip(detail, referenceImage, std::move(completion));
    }

    const std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo;
};

} // namespace ornivel
