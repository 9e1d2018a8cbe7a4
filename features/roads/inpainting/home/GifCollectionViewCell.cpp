#include "features/roads/inpainting/home/GifCollectionViewCell.h"

#include "platform/kit/ImageView.h"
#include "ui/samples/AssetAddress.h"

namespace ornivel {

GifCollectionViewCell::GifCollectionViewCell(QWidget* parent) : ImageCollectionViewCell(parent)
{
    backgroundImageView()->setObjectName(QStringLiteral("thumbnailImageView"));
    dottedImageView()->setObjectName(QStringLiteral("gifImageView"));
}

void GifCollectionViewCell::configure(const SampleAsset& asset)
{
    ImageCollectionViewCell::configure(asset);
    // The animation plays over the picture, in place of the dotted overlay.
    AssetAddress::load(gifImageView(), asset.assetVideo);
}

} // namespace ornivel
