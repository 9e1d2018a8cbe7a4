#pragma once

#include "platform/core/Image.h"

#include <optional>

namespace ornivel {

class MaskingViewControllerDelegate;

// Adopted by the mask step ("MaskingViewController" in storyboard "PhotoLab"): what the lab sets
// on the step it made by identifier, before pushing it.
class MaskingStepConfigurable {
public:
    virtual ~MaskingStepConfigurable() = default;
    // The picture to paint on: the cropped picture of the lab's output dataset.
    virtual void setInputImage(const std::optional<Image>& image) = 0;
    // A mask painted earlier (editing with an input dataset), else nothing.
    virtual void setMaskBitmap(const std::optional<Image>& mask) = 0;
    // The lab; held weakly.
    virtual void setDelegate(MaskingViewControllerDelegate* delegate) = 0;
};

} // namespace ornivel
