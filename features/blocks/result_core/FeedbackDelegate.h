#pragma once

namespace ornivel {

class FeedbackSheet;

// Told once a rating has been delivered and the feedback sheet has gone. The sheet's view model
// says which picture was rated; the flag says whether the rating's text is the second option's.
class FeedbackDelegate {
public:
    virtual ~FeedbackDelegate() = default;
    virtual void didChooseSecondOption() {}
    virtual void didFinishFeedback() {}
    virtual void feedbackViewController(FeedbackSheet& sheet, bool didFinishWithSecondOption) = 0;
};

} // namespace ornivel
