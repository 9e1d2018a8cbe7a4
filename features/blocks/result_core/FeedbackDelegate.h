#pragma once

namespace ornivel {

class FeedbackViewController;

// Told once a rating has been delivered and the feedback sheet has gone. The sheet's view model
// holds the rated picture; the flag says whether the rating's text is the second option's.
class FeedbackDelegate {
public:
    virtual ~FeedbackDelegate() = default;
    virtual void didChooseSecondOption() {}
    virtual void didFinishFeedback() {}
    virtual void feedbackViewController(FeedbackViewController& sheet, bool didFinishWithSecondOption) = 0;
};

} // namespace ornivel
