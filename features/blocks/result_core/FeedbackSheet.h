#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

class FeedbackDelegate;

// The feedback sheet as the screens that open it by identifier ("Feedback"/"FeedbackViewController")
// see it: it takes the delegate to tell and says which picture was rated.
class FeedbackSheet {
public:
    virtual ~FeedbackSheet() = default;
    virtual void setFeedbackDelegate(FeedbackDelegate* delegate) = 0;
    virtual std::optional<Image> ratedImage() const = 0;
};

} // namespace ornivel
