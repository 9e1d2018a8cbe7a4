#pragma once

#include "features/roads/inpainting/home/PaintingType.h"
#include "platform/kit/lists/CollectionLayout.h"

namespace ornivel {

// The sample-assets home, section by section: the upload tile (its height by tool) with the
// "Sample assets" heading under it, one full-width video card a row, then sample pictures two a
// row; 16 points at the sides.
class SampleAssetsHomeLayout : public CollectionLayout {
public:
    static constexpr double kSideInset = 16;
    static constexpr double kHeaderHeight = 50;
    static constexpr double kVideoRowHeight = 274;
    static constexpr double kImageRowHeight = 172;
    static constexpr double kColumnSpacing = 8;

    explicit SampleAssetsHomeLayout(PaintingType type) : m_type(type) {}

    static double uploadTileHeight(PaintingType type) { return type == PaintingType::outpaint ? 250 : 228; }

    void prepare(const CollectionLayoutSource& source) override;
    bool shouldInvalidateForBoundsChange(const QSizeF& oldSize, const QSizeF& newSize) const override
    {
        return oldSize.width() != newSize.width();
    }

private:
    PaintingType m_type;
};

} // namespace ornivel
