#pragma once

namespace ornivel {

class Image;

// The photo lab as a plain picker: the picked picture goes here at once; the receiver dismisses
// the lab itself.
class ImagePickingDelegate {
public:
    virtual ~ImagePickingDelegate() = default;
    virtual void imagePicked(const Image& image) = 0;
};

} // namespace ornivel
