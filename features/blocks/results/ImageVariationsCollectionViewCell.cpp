/*
 * Lays out an original picture beside a horizontal strip of variations and passes taps on to a
 * delegate. Taps on the original come through a gesture recogniser, crosses through
 * collectionImageCellDidTapCross, which turns the cell into its row. The class registers the
 * strip's cell type but supplies no items, and does not make itself the delegate of those cells.
 */
#include "features/blocks/results/ImageVariationsCollectionViewCell.h"

#include "features/blocks/results/CollectionImageCell.h"
#include "features/blocks/results/ResultTickMarkView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewLayout.h"
#include "ui/style/ViewStyling.h"

namespace ornivel {

ImageVariationsCollectionViewCell::ImageVariationsCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_containerView(new QWidget(this))
    , m_originalContainer(new QWidget(m_containerView))
    , m_originalImageView(new ImageView(m_originalContainer))
    , m_originalTick(new ResultTickMarkView(m_originalContainer))
    , m_variations(new CollectionView(std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal), m_containerView))
{
    setBackgroundColor(Color(Qt::transparent));
    m_containerView->setObjectName(QStringLiteral("containerView"));
    m_originalContainer->setObjectName(QStringLiteral("originalImageContainerView"));
    m_originalImageView->setObjectName(QStringLiteral("originalImageView"));
    m_originalImageView->setContentMode(ContentMode::ScaleAspectFill);
    m_originalImageView->setCornerRadius(kFrameCornerRadius);
    m_originalTick->setObjectName(QStringLiteral("selectedOriginalImageTickMarkView"));
    m_originalTick->hide();
    m_variations->setObjectName(QStringLiteral("variationsCollectionView"));
    m_variations->setBackgroundColor(Color(Qt::transparent));
    m_variations->registerCell<CollectionImageCell>(QString::fromLatin1(CollectionImageCell::kReuseIdentifier));
    pinSubview(m_containerView, this);
    // The inset of 4 leaves room for the dashed border around the picture; the tick, created after
    // the picture, lies above it.
    addAndPin(m_originalImageView, m_originalContainer, 4);
    addAndPin(m_originalTick, m_originalContainer);

    ViewStyling::addDashedBorderIfNeeded(m_originalContainer, UIColor::promptBorder(), QList<double>{8, 8}, kFrameCornerRadius);
    // Attached to the frame rather than the whole cell, so that touching the strip does not count
    // as a tap on the original.
    auto* tap = new TapGestureRecognizer(m_originalContainer);
    tap->addAction([this](GestureRecognizer&) { didTapOriginalImageContainerView(); });
}

void ImageVariationsCollectionViewCell::didTapOriginalImageContainerView()
{
    if (auto* d = delegate.get()) d->imageVariationsCellDidTapOriginal(*this);
}

void ImageVariationsCollectionViewCell::collectionImageCellDidTapCross(CollectionImageCell& cell)
{
    // The row is looked up at the moment of the tap, as a reused cell can stand for different rows
    // over time.
    const auto path = m_variations->indexPathForCell(&cell);
    if (!path) return;
    if (auto* d = delegate.get()) d->imageVariationsCellDidTapCrossOnVariationAt(*this, path->item);
}

void ImageVariationsCollectionViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    // The original is square at the cell's height; the variations take the rest of the width.
    const int side = height();
    // At 320 x 100 the original is 100 wide and the strip starts at 108 with width 212; a cell
    // narrower than 108 gives the strip width 0 instead of a negative one.
    m_originalContainer->setGeometry(0, 0, side, side);
    m_variations->setGeometry(side + 8, 0, std::max(0, width() - side - 8), side);
}

} // namespace ornivel
