#pragma once

namespace ornivel {

class ResultsImageComponentView;

// What the owner of a result card hears: a tap on the picture, on the magic-wand button and on
// the feedback button.
class ResultsImageComponentViewDelegate {
public:
    virtual ~ResultsImageComponentViewDelegate() = default;

    // Not sent while the card shows the explicit-content picture.
    virtual void resultsImageComponentViewDidTapImage(ResultsImageComponentView& view) = 0;
    virtual void resultsImageComponentViewDidTapLeadingButton(ResultsImageComponentView& view) = 0;
    virtual void resultsImageComponentViewDidTapFeedback(ResultsImageComponentView& view) = 0;
};

} // namespace ornivel
