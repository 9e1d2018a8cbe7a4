#pragma once

#include "features/blocks/enhance/ImageEnhancementRespositoryProtocol.h"

namespace ornivel {

// Face-fixes one result picture once the device has found a face in it.
class FacefixImageProtocol {
public:
    using FaceCheck = ImageEnhancementRespositoryProtocol::FaceCheck;

    virtual ~FacefixImageProtocol() = default;
    virtual void execute(const Image& image, FaceCheck faceCheck, ImageCompletion completion) = 0;
};

} // namespace ornivel
