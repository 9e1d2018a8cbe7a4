/*
 * Runs a remix job through one call to the shared art repository, and remembers nothing of it
 * afterwards.
 */
#pragma once

#include "data/api/GenerateImageUsingRemixProtocol.h"

#include <memory>

namespace ornivel {

class GenerateImageUsingRemix : public GenerateImageUsingRemixProtocol {
public:
    explicit GenerateImageUsingRemix(std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo)
        : generateArtRepo(std::move(generateArtRepo))
    {
    }

    void execute(const ImageRemixJob& detail, ImageCompletion completion) override
    {
        generateArtRepo->generateImageUsingRemix(detail, std::move(completion));
    }

    // Shared ownership keeps the repository alive as long as this object holds it.
    const std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo;
};

} // namespace ornivel
