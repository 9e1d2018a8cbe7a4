#pragma once

#include "platform/core/Image.h"

namespace ornivel {

class FaceFixProcessingDialogProtocol;
class ResultCollectionsComponentProtocol;

// The text-to-image result screen as its view model sees it: the result collection it shows, the
// face-fix dialog while one runs, and the results that only the screen can act on.
class TTIResultViewModelDelegate {
public:
    virtual ~TTIResultViewModelDelegate() = default;

    // None while the screen has not embedded its collection component.
    virtual ResultCollectionsComponentProtocol* collectionsChildViewController() = 0;
    // Present while a face fix runs.
    virtual FaceFixProcessingDialogProtocol* faceFixDialogVC() = 0;

    virtual void refreshBottomInput() = 0;
    virtual void updateActionButtons() = 0;

    // Only ever with false: the picture holds no face and nothing was sent.
    virtual void faceDetectionDidFinish(bool faceFound) = 0;
    virtual void faceFixDidFinish(const Image& image) = 0;
    virtual void enhanceDidFinish(const Image& image) = 0;
    virtual void remixDidFinish(const Image& image) = 0;
};

} // namespace ornivel
