#pragma once

namespace ornivel {

class NoFaceDetectedPopupViewController;

// The screen that presented the no-face popup; it dismisses the popup itself.
class NoFaceDetectedPopupViewControllerDelegate {
public:
    virtual ~NoFaceDetectedPopupViewControllerDelegate() = default;
    virtual void noFaceDetectedPopupDidCancel(NoFaceDetectedPopupViewController& popup) = 0;
    virtual void noFaceDetectedPopupDidRetry(NoFaceDetectedPopupViewController& popup) = 0;
};

} // namespace ornivel
