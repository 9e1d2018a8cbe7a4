#pragma once

#include "ui/photolab/PhotoLabStepDelegate.h"

namespace ornivel {

// The crop step's delegate: after "Next" it finishes the lab or goes on to the mask step.
class CropViewControllerDelegate : public virtual PhotoLabStepDelegate {
public:
    virtual void showMaskingViewController(bool animated) = 0;
};

} // namespace ornivel
