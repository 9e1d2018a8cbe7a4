/*
 * Runs a variation job through one call to the shared art repository, with no state kept between
 * calls.
 */
#pragma once

#include "data/api/GenerateVariationProtocol.h"

#include <memory>

namespace ornivel {

class GenerateVariation : public GenerateVariationProtocol {
public:
    explicit GenerateVariation(std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo)
        : generateArtRepo(std::move(generateArtRepo))
    {
    }

    void execute(const VariationJob& detail, ImageCompletion completion) override
    {
        generateArtRepo->generateVariation(detail, std::move(completion));
    }

    // Set once at construction; execute() needs it to be non-null.
    const std::shared_ptr<ArtGenerationRepositoryProtocol> generateArtRepo;
};

} // namespace ornivel
