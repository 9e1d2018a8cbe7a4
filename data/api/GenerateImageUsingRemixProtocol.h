#pragma once

#include "data/api/ArtGenerationRepositoryProtocol.h"

namespace ornivel {

// An image remix. Passes its arguments to the repository and hands the reply back unchanged.
class GenerateImageUsingRemixProtocol {
public:
    virtual ~GenerateImageUsingRemixProtocol() = default;

    virtual void execute(const ImageRemixJob& detail, ImageCompletion completion) = 0;
};

} // namespace ornivel
