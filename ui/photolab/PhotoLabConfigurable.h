#pragma once

#include "ui/photolab/ImageDataset.h"
#include "ui/photolab/PhotoLabOutputType.h"
#include "ui/photolab/PhotoLabParent.h"

#include <QString>

#include <optional>

namespace ornivel {

class ImagePickingDelegate;
class PhotoLabDelegate;

// What an opener sets on the photo lab it made by identifier, before presenting it. The lab's
// navigation controller adopts this; openers use openPhotoLab() (PhotoLabOpening.h). The steps
// registered under kCropIdentifier and kMaskingIdentifier adopt CropStepConfigurable and
// MaskingStepConfigurable, through which the lab hands them their picture and itself.
class PhotoLabConfigurable {
public:
    static inline const QString kStoryboard = QStringLiteral("PhotoLab");
    static inline const QString kIdentifier = QStringLiteral("PhotoLabNavController");
    static inline const QString kCropIdentifier = QStringLiteral("CropViewController");
    static inline const QString kMaskingIdentifier = QStringLiteral("MaskingViewController");

    virtual ~PhotoLabConfigurable() = default;
    virtual void setParentVC(std::optional<PhotoLabParent> parent) = 0;
    virtual void setInputImageDataset(std::optional<ImageDataset> dataset) = 0;
    virtual void setOutputType(std::optional<PhotoLabOutputType> type) = 0;
    // Both held weakly.
    virtual void setLabDelegate(PhotoLabDelegate* delegate) = 0;
    virtual void setImagePickingDelegate(ImagePickingDelegate* delegate) = 0;
};

} // namespace ornivel
