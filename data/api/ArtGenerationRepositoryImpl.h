#pragma once

#include "data/api/ArtGenerationApiProtocol.h"
#include "data/api/ArtGenerationRepositoryProtocol.h"

#include <memory>
#include <optional>

namespace ornivel {

// The generation repository over the generation client. The first failing check completes,
// in this order per operation:
//   text to image    empty prompt, offline
//   guided           empty prompt, reference picture not encodable, offline
//   remix            offline, empty prompt, picture missing or not encodable
//   inpainting       offline, picture or mask missing or not encodable (the prompt may be empty)
//   variation        a present but empty prompt, offline, picture missing or not encodable
//   photo to prompt  offline, picture not encodable
// Pictures go as JPEG at full quality, masks as PNG. A remix or inpainting picture wider or taller
// than 2048 is fitted into 2048 x 2048 (its mask with it; a smaller picture's mask is fitted to the
// picture's size), a guided reference picture likewise into 768 x 768; variations and the prompt
// generator send their pictures at full size.
class ArtGenerationRepositoryImpl : public ArtGenerationRepositoryProtocol {
public:
    static constexpr double editLimit = 2048;
    static constexpr double referenceLimit = 768;

    explicit ArtGenerationRepositoryImpl(std::shared_ptr<ArtGenerationApiProtocol> networkRepo);

    void generateImageFromPrompt(const TextToImageJob& detail, ImageCompletion completion) override;
    void generateImageUsingUnclip(const TextToImageJob& detail, const Image& referenceImage,
                                  ImageCompletion completion) override;
    void generateImageUsingRemix(const ImageRemixJob& detail, ImageCompletion completion) override;
    void generateImageUsingInpaint(const InpaintingJob& detail, ImageCompletion completion) override;
    void generateVariation(const VariationJob& detail, ImageCompletion completion) override;
    void generatePromptUsingImage(const Image& image, PromptCompletion completion) override;

    // JPEG bytes of the picture, fitted into limit x limit first when either side passes it;
    // none when there is no picture or it cannot be encoded.
    static std::optional<QByteArray> jpegFittedInto(const std::optional<Image>& image, double limit);

    const std::shared_ptr<ArtGenerationApiProtocol> networkRepo;
};

} // namespace ornivel
