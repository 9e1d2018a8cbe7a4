#pragma once

namespace ornivel {

// Told once the tip a TextualOnboardingManager showed has been taken off the screen.
class TextualOnboardingManagerDelegate {
public:
    virtual ~TextualOnboardingManagerDelegate() = default;
    virtual void textualOnboardingDidFinish() = 0;
};

} // namespace ornivel
