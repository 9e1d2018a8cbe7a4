#pragma once

namespace ornivel {

class SingleResultCollectionFullScreenImagePreviewViewController;

class SingleResultCollectionFullScreenImagePreviewViewControllerDelegate {
public:
    virtual ~SingleResultCollectionFullScreenImagePreviewViewControllerDelegate() = default;
    // The preview is going away with this picture selected.
    virtual void previewWillClose(SingleResultCollectionFullScreenImagePreviewViewController& preview, int selectedImageIndex) = 0;
};

} // namespace ornivel
