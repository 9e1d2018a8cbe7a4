#pragma once

namespace ornivel {

// The host of an image-strength control.
class ImageStrenghtDelegate {
public:
    virtual ~ImageStrenghtDelegate() = default;
    virtual void strengthPinDidChange(bool pinned) = 0;
    virtual void strengthDidChange(float value) = 0;
};

} // namespace ornivel
