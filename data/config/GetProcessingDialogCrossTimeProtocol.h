#pragma once

namespace ornivel {

// Remote configuration "processing_dialogue_cross": seconds before the progress screen offers its
// close button; 60 before any configuration and whenever the value is not a positive number. Read
// synchronously, anew on every call; never fails.
class GetProcessingDialogCrossTimeProtocol {
public:
    virtual ~GetProcessingDialogCrossTimeProtocol() = default;
    virtual double execute() const = 0;
};

} // namespace ornivel
