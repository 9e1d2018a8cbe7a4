#pragma once

#include "data/api/GenerationCompletion.h"
#include "data/api/ImageRemixJob.h"
#include "data/api/InpaintingJob.h"
#include "data/api/TextToImageJob.h"
#include "data/api/VariationJob.h"
#include "platform/core/Image.h"

namespace ornivel {

// The generation requests of every feature. Each operation checks its input and that the device
// is online, prepares the pictures, builds the request record from the job and sends it. A refusal
// completes before the call returns and sends nothing; the job is read only during the call.
class ArtGenerationRepositoryProtocol {
public:
    virtual ~ArtGenerationRepositoryProtocol() = default;

    virtual void generateImageFromPrompt(const TextToImageJob& detail, ImageCompletion completion) = 0;
    // The reference picture comes separately from the job.
    virtual void generateImageUsingUnclip(const TextToImageJob& detail, const Image& referenceImage,
                                          ImageCompletion completion) = 0;
    virtual void generateImageUsingRemix(const ImageRemixJob& detail, ImageCompletion completion) = 0;
    virtual void generateImageUsingInpaint(const InpaintingJob& detail, ImageCompletion completion) = 0;
    virtual void generateVariation(const VariationJob& detail, ImageCompletion completion) = 0;
    virtual void generatePromptUsingImage(const Image& image, PromptCompletion completion) = 0;
};

} // namespace ornivel
