#pragma once

namespace ornivel {

// The host of a picture panel: the panel reports taps and changes nothing itself.
class ImageImportDelegate {
public:
    virtual ~ImageImportDelegate() = default;
    virtual void imageImportDidTapUpload() = 0;
    // The crop button of remix and the mask button of inpainting.
    virtual void imageImportDidTapEdit() = 0;
    virtual void imageImportDidTapRemove() = 0;
};

} // namespace ornivel
