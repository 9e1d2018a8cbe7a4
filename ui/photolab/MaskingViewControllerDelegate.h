#pragma once

#include "ui/photolab/PhotoLabStepDelegate.h"

namespace ornivel {

// The mask step's delegate: after "Apply" it stores the mask and finishes the lab.
class MaskingViewControllerDelegate : public virtual PhotoLabStepDelegate {};

} // namespace ornivel
