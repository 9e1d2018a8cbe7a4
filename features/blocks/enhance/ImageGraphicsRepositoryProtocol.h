#pragma once

#include "features/blocks/enhance/FaceFeature.h"
#include "platform/core/Image.h"

#include <functional>
#include <vector>

namespace ornivel {

// On-device face services: nothing here goes over the network.
class ImageGraphicsRepositoryProtocol {
public:
    virtual ~ImageGraphicsRepositoryProtocol() = default;

    // The faces of the picture seen upright; empty when there is none or the picture cannot be
    // drawn. Runs on the calling thread, which may be a worker thread.
    virtual std::vector<FaceFeature> detectFaces(const Image& image) = 0;

    // The picture cut down to the region of its faces, or the very picture passed in when no
    // face is found or detection fails. Returns at once; the work runs on a worker thread and the
    // completion runs exactly once, on the main thread.
    virtual void cropToFace(const Image& image, std::function<void(Image)> completion) = 0;
};

} // namespace ornivel
