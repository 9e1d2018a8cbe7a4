#pragma once

#include "platform/core/Image.h"

namespace ornivel {

class FaceFixProcessingDialogProtocol;
class ResultCollectionsComponentProtocol;

// A result screen as its view model sees it: the result collections it shows, the face-fix dialog
// while one runs, and the finished customisations that only the screen can store.
class ResultViewModelDelegate {
public:
    virtual ~ResultViewModelDelegate() = default;

    // None while the screen has not embedded its collection component.
    virtual ResultCollectionsComponentProtocol* collectionsChildViewController() = 0;
    // Present while a face fix runs.
    virtual FaceFixProcessingDialogProtocol* faceFixDialogVC() = 0;

    virtual void refreshBottomInput() = 0;
    // A result opened a new collection.
    virtual void updateActionButtons() {}
    // A generated picture has been placed into the collections.
    virtual void generatedPictureArrived() {}

    // Only ever with false: the picture holds no face and nothing was sent.
    virtual void faceDetectionDidFinish(bool faceFound) = 0;
    virtual void faceFixDidFinish(const Image& image) = 0;
    virtual void enhanceDidFinish(const Image& image) = 0;
};

} // namespace ornivel
