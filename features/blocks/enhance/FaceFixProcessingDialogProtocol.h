#pragma once

#include "platform/dispatch/RepeatingTimer.h"

#include <functional>
#include <memory>

namespace ornivel {

// What a result view model needs of the face-fix progress dialog its screen presents: to hear
// that a face was found, to be given the step timer it keeps, and to be dismissed once the fixed
// picture is back. The dialog screen adopts it.
class FaceFixProcessingDialogProtocol {
public:
    // The interval of the step timer that advances the dialog's messages.
    static constexpr double stepInterval = 1.5;

    virtual ~FaceFixProcessingDialogProtocol() = default;

    virtual void setIsFaceFound(bool found) = 0;
    // The dialog keeps the timer; destroying the dialog stops it.
    virtual void setTimer(std::unique_ptr<RepeatingTimer> timer) = 0;
    // The target of each tick of the step timer.
    virtual void onTimeCycleCompletion() = 0;
    // completion runs once the dialog is gone.
    virtual void dismissDialog(bool animated, std::function<void()> completion) = 0;
};

} // namespace ornivel
