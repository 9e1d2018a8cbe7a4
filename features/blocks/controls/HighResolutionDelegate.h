#pragma once

namespace ornivel {

// The host of a high-resolution switch.
class HighResolutionDelegate {
public:
    virtual ~HighResolutionDelegate() = default;
    virtual void highResDidChange(bool isOn) = 0;
    virtual void highResPinDidChange(bool pinned) = 0;
};

} // namespace ornivel
