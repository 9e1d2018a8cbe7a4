#pragma once

namespace ornivel {

class Image;

// Offered by the image-source picker to the photo-library source: a picture already upright.
class LocalAssetDelegate {
public:
    virtual ~LocalAssetDelegate() = default;
    virtual void localAssetPicked(const Image& image) = 0;
};

} // namespace ornivel
