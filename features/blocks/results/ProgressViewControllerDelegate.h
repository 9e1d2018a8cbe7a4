#pragma once

namespace ornivel {

class ProgressViewController;

// The presenter's side of the processing-progress screen. Both reports are sent once the screen
// is gone; the close is also announced before the requests are cancelled.
class ProgressViewControllerDelegate {
public:
    virtual ~ProgressViewControllerDelegate() = default;
    // The user pressed Close: the running requests are cancelled right after this, and their
    // failures, which can come while the screen is still on its way out, are no news.
    virtual void progressWillClose(ProgressViewController& controller) { (void)controller; }
    // The user closed the screen after the close delay; the running requests were cancelled.
    virtual void progressDidClose(ProgressViewController& controller) = 0;
    // The failure time-out ran out; the running requests were cancelled.
    virtual void progressDidFail(ProgressViewController& controller) = 0;
};

} // namespace ornivel
