#pragma once

namespace ornivel {

struct ImageDataset;

// Adopted by every screen that opens the photo lab; called on the main thread once the lab has gone.
class PhotoLabDelegate {
public:
    virtual ~PhotoLabDelegate() = default;
    virtual void photoLabDidFinish(const ImageDataset& dataset) = 0;
};

} // namespace ornivel
