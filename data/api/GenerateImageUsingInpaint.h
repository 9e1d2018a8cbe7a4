/*
 * Runs an inpainting job through one call to the shared art repository; nothing about the job is
 * kept here.
 */
#pragma once

#include "data/api/GenerateImageUsingInpaintProtocol.h"

#include <memory>

namespace ornivel {

class GenerateImageUsingInpaint : public GenerateImageUsingInpaintProtocol {
public:
    explicit GenerateImageUsingInpaint(std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo)
        : generateArtRepo(std::move(generateArtRepo))
    {
    }

    void execute(const InpaintingJob& detail, ImageCompletion completion) override
    {
        // The completion is moved, so what it captured is not copied here.
        generateArtRepo->generateImageUsingInpaint(detail, std::move(completion));
    }

    const std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo;
};

} // namespace ornivel
