#pragma once

namespace ornivel {

class ProgressViewController;

// The presenter's side of the processing-progress screen. Both are sent once the screen is gone.
class ProgressViewControllerDelegate {
public:
    virtual ~ProgressViewControllerDelegate() = default;
    // The user closed the screen after the close delay; the running requests were cancelled.
    virtual void progressDidClose(ProgressViewController& controller) = 0;
    // The failure time-out ran out; the running requests were cancelled.
    virtual void progressDidFail(ProgressViewController& controller) = 0;
};

} // namespace ornivel
