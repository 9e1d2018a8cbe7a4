#pragma once

#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabOutputType.h"
#include "ui/photolab/PhotoLabParent.h"

#include <optional>

namespace ornivel {

// What a step screen of the photo lab (crop, mask) reads and writes through its delegate, the
// lab's navigation controller.
class PhotoLabStepDelegate {
public:
    virtual ~PhotoLabStepDelegate() = default;
    virtual std::optional<PhotoLabParent> photoLabParent() const = 0;
    virtual const std::optional<ImageDataset>& inputImageDataset() const = 0;
    virtual std::optional<PhotoLabOutputType> outputType() const = 0;
    virtual ImageDataset& outputImageDataset() = 0;
    virtual void finishPhotoLab() = 0;
};

} // namespace ornivel
