#pragma once

namespace ornivel {

class PreviewResultImageCellCollectionViewCell;

// The page cell passes on its card's taps; the owner asks its collection view for the cell's item.
class PreviewResultImageCellCollectionViewCellDelegate {
public:
    virtual ~PreviewResultImageCellCollectionViewCellDelegate() = default;

    virtual void previewCellDidTapImage(PreviewResultImageCellCollectionViewCell& cell) = 0;
    virtual void previewCellDidTapLeadingButton(PreviewResultImageCellCollectionViewCell& cell) = 0;
    virtual void previewCellDidTapFeedback(PreviewResultImageCellCollectionViewCell& cell) = 0;
};

} // namespace ornivel
