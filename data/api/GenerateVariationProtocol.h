#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"

namespace ornivel {

// A variation of a result picture. Passes its arguments to the repository and hands the reply back
// unchanged.
class GenerateVariationProtocol {
public:
    virtual ~GenerateVariationProtocol() = default;

    virtual void execute(const VariationJob& detail, ImageCompletion completion) = 0;
};

} // namespace ornivel
