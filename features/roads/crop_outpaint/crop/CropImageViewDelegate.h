#pragma once

namespace ornivel {

class CropImageView;

// The crop canvas's host. The crop screen ignores "Next" between a begin and the next end.
class CropImageViewDelegate {
public:
    virtual ~CropImageViewDelegate() = default;
    virtual void cropImageViewDidReset(CropImageView& view) = 0;
    virtual void cropImageViewDidBeginEditing(CropImageView& view) = 0;
    // Also sent by every reset and every layout pass.
    virtual void cropImageViewDidEndEditing(CropImageView& view) = 0;
};

} // namespace ornivel
