#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

class CropViewControllerDelegate;

// Adopted by the crop step ("CropViewController" in storyboard "PhotoLab"): what the lab sets on
// the step it made by identifier, before pushing it.
class CropStepConfigurable {
public:
    virtual ~CropStepConfigurable() = default;
    // The picture to crop: the original of the lab's output dataset.
    virtual void setInputImage(const std::optional<Image>& image) = 0;
    // The lab; held weakly.
    virtual void setDelegate(CropViewControllerDelegate* delegate) = 0;
};

} // namespace ornivel
