#include "features/roads/inpainting/home/GifCollectionViewCell.h"

#include "platform/kit/views/ImageView.h"
#include "ui/samples/AssetAddress.h"

#include <QPointer>

namespace ornivel {

GifCollectionViewCell::GifCollectionViewCell(QWidget* parent) : ImageCollectionViewCell(parent)
{
    backgroundImageView()->setObjectName(QStringLiteral("thumbnailImageView"));
    dottedImageView()->setObjectName(QStringLiteral("gifImageView"));
}

void GifCollectionViewCell::configure(const SampleAsset& asset)
{
    ImageCollectionViewCell::configure(asset);
    thumbnailImageView()->show();
    // The animation plays in place of the dotted overlay; once it plays, the picture under it
    // goes. An animation that cannot come leaves the picture.
    QPointer<ImageView> still(thumbnailImageView());
    AssetAddress::load(gifImageView(), asset.assetVideo, [still](bool shown) {
        if (still) still->setHidden(shown);
    });
}

void GifCollectionViewCell::prepareForReuse()
{
    ImageCollectionViewCell::prepareForReuse();
    thumbnailImageView()->show();
}

} // namespace ornivel
