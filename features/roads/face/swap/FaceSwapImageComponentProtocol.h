#pragma once

namespace ornivel {

class FaceSwapImageComponent;

// The screen that hosts the two face cards.
class FaceSwapImageComponentProtocol {
public:
    virtual ~FaceSwapImageComponentProtocol() = default;
    // Pick the picture of this card again.
    virtual void faceSwapImageComponentDidTapEdit(FaceSwapImageComponent& component) = 0;
    // Change the prompt the card's picture was generated from.
    virtual void faceSwapImageComponentDidTapRegenerate(FaceSwapImageComponent& component) = 0;
};

} // namespace ornivel
