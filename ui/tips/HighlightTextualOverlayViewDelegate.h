#pragma once

namespace ornivel {

// Told when the user touches a tip's overlay outside its bubble; the delegate takes the tip away.
class HighlightTextualOverlayViewDelegate {
public:
    virtual ~HighlightTextualOverlayViewDelegate() = default;
    virtual void overlayDidTapOutside() = 0;
};

} // namespace ornivel
