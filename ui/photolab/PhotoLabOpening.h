#pragma once

#include "platform/kit/base/ModalPresentationStyle.h"
#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabOutputType.h"
#include "ui/photolab/PhotoLabParent.h"

#include <memory>
#include <optional>

namespace ornivel {

class ImagePickingDelegate;
class PhotoLabDelegate;
class ViewController;

// Everything an opener decides about one run of the photo lab.
struct PhotoLabRequest {
    std::optional<PhotoLabParent> parent;
    std::optional<ImageDataset> inputImageDataset;
    std::optional<PhotoLabOutputType> outputType;
    PhotoLabDelegate* labDelegate = nullptr;
    ImagePickingDelegate* imagePickingDelegate = nullptr;
    ModalPresentationStyle presentation = ModalPresentationStyle::FullScreen;
};

// Makes the lab from its storyboard, configures it, and presents it cross-dissolving from opener.
// Returns the presented lab, or nullptr when the lab cannot be made.
std::shared_ptr<ViewController> openPhotoLab(ViewController& opener, const PhotoLabRequest& request);

} // namespace ornivel
