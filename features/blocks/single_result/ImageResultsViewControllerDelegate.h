#pragma once

namespace ornivel {

class Image;

// What the image results grid reports to its screen; main thread.
class ImageResultsViewControllerDelegate {
public:
    virtual ~ImageResultsViewControllerDelegate() = default;
    virtual void imageResultsDidSelect(const Image& image) = 0;
    virtual void imageResultsDidTapGenerateMore() = 0;
    virtual void imageResultsDidTapKeep() = 0;
    virtual void imageResultsDidTapCancel() = 0;
    virtual void imageResultsDidTapClose() = 0;
};

} // namespace ornivel
