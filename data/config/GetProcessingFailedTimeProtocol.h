#pragma once

namespace ornivel {

// Remote configuration "processing_failed": seconds after which processing counts as failed; 120
// before any configuration and whenever the value is not a positive number. Read synchronously,
// anew on every call; never fails.
class GetProcessingFailedTimeProtocol {
public:
    virtual ~GetProcessingFailedTimeProtocol() = default;
    virtual double execute() const = 0;
};

} // namespace ornivel
