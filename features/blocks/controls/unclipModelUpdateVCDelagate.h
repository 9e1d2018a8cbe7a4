#pragma once

namespace ornivel {

// Told when the user confirms switching to a model that drops the reference image.
class unclipModelUpdateVCDelagate {
public:
    virtual ~unclipModelUpdateVCDelagate() = default;
    virtual void didConfirmModelUpdate() = 0;
};

} // namespace ornivel
