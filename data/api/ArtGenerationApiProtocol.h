#pragma once

#include "data/records/ArtRequest.h"
#include "data/api/GenerationCompletion.h"
#include "data/records/IPSingleRequest.h"
#include "data/records/IRSingleRequest.h"
#include "data/records/UnclipRequest.h"
#include "data/records/VariateApiParameters.h"

#include <QByteArray>

namespace ornivel {

// The generation service: each call is one multipart upload of a request record's fields and
// the given picture bytes, answered with a picture (or, for the prompt generator, a text). No
// reachability checks and no picture preparation happen here. Called on the main thread.
class ArtGenerationApiProtocol {
public:
    virtual ~ArtGenerationApiProtocol() = default;

    virtual void generateImageUsingRemix(const IRSingleRequest& request, const QByteArray& image,
                                         ImageCompletion completion) = 0;
    virtual void generateImageUsingInpaint(const IPSingleRequest& request, const QByteArray& image,
                                           const QByteArray& mask, ImageCompletion completion) = 0;
    virtual void generateVariation(const VariateApiParameters& request, const QByteArray& image,
                                   ImageCompletion completion) = 0;
    virtual void generateImageUsingUnclip(const UnclipRequest& request, const QByteArray& image,
                                          ImageCompletion completion) = 0;
    virtual void generateImageFromPrompt(const ArtRequest& request, ImageCompletion completion) = 0;
    virtual void generatePromptUsingImage(const QByteArray& image, PromptCompletion completion) = 0;
    virtual void generateFaceSwapArt(const QByteArray& faceSwapImage, const QByteArray& initImage,
                                     ImageCompletion completion) = 0;
};

} // namespace ornivel
