#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"

namespace ornivel {

// An inpainting (generative fill) of a masked picture. Passes its arguments to the repository and
// hands the reply back unchanged.
class GenerateImageUsingInpaintProtocol {
public:
    virtual ~GenerateImageUsingInpaintProtocol() = default;

    virtual void execute(const InpaintingJob& detail, ImageCompletion completion) = 0;
};

} // namespace ornivel
