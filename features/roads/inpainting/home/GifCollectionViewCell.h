#pragma once

#include "ui/samples/ImageCollectionViewCell.h"

namespace ornivel {

// The video card of a sample-assets home: the sample's full picture until its animation plays,
// then the animation; a tap downloads the full picture through the home, as a sample picture cell
// does.
class GifCollectionViewCell : public ImageCollectionViewCell {
    Q_OBJECT
public:
    static constexpr const char* kReuseIdentifier = "GifCollectionViewCell";

    explicit GifCollectionViewCell(QWidget* parent = nullptr);

    ImageView* thumbnailImageView() const { return backgroundImageView(); }
    ImageView* gifImageView() const { return dottedImageView(); }

    void configure(const SampleAsset& asset) override;

protected:
    void prepareForReuse() override;
};

} // namespace ornivel
