#pragma once

namespace ornivel {
class checkBoxView;

// Hears taps on a check box; the delegate decides its new state (one choice among several).
class checkBoxDelegate {
public:
    virtual ~checkBoxDelegate() = default;
    virtual void didTapCheckBox(checkBoxView* view) = 0;
};

} // namespace ornivel
