#pragma once

namespace ornivel {

class FaceSwapArtGenerationViewController;
struct TextToImageDetail;

// Whoever opened the prompt sheet: it receives the filled detail, dismisses the sheet and starts
// the generation itself.
class FaceSwapArtGenerationVCProtocol {
public:
    virtual ~FaceSwapArtGenerationVCProtocol() = default;
    virtual void artGenerationDidFinish(FaceSwapArtGenerationViewController& sheet, const TextToImageDetail& detail) = 0;
};

} // namespace ornivel
