/*
 * Fills a collection view cell with a single zoomable image view pinned to it.
 */
#include "features/blocks/results/ZoomedImageCollectionViewCell.h"

#include "platform/kit/views/ZoomableImageView.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

ZoomedImageCollectionViewCell::ZoomedImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_zoomedImageView(new ZoomableImageView(this))
{
    setBackgroundColor(Color(Qt::transparent));
    m_zoomedImageView->setObjectName(QStringLiteral("zoomedImageView"));
    pinSubview(m_zoomedImageView, this);
}

void ZoomedImageCollectionViewCell::prepareForReuse()
{
    // An empty image replaces the old picture, which would otherwise show until the next one is
    // set.
    m_zoomedImageView->setImage(Image());
}

} // namespace ornivel
