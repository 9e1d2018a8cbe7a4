#pragma once

#include <QtGlobal>

namespace ornivel {

class ImageVariationsCollectionViewCell;

// Taps on a cell that shows an original picture beside its variations.
class ImageVariationsCollectionViewCellDelegate {
public:
    virtual ~ImageVariationsCollectionViewCellDelegate() = default;

    virtual void imageVariationsCellDidTapOriginal(ImageVariationsCollectionViewCell& cell) = 0;
    // A variation was tapped; the cell itself never sends it.
    virtual void imageVariationsCellDidTapVariationAt(ImageVariationsCollectionViewCell&, qsizetype) {}
    virtual void imageVariationsCellDidTapCrossOnVariationAt(ImageVariationsCollectionViewCell& cell, qsizetype row) = 0;
};

} // namespace ornivel
