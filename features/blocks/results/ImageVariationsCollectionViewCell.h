#pragma once

#include "features/blocks/results/CollectionImageCellDelegate.h"
#include "features/blocks/results/ImageProvider.h"
#include "features/blocks/results/ImageVariationsCollectionViewCellDelegate.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/base/WeakDelegate.h"

#include <optional>

namespace ornivel {

class CollectionView;
class ImageView;

// An original picture, in a dashed frame that can be tapped, beside a strip of its variations
// (one CollectionImageCell each). The strip's items come from whoever fills it.
class ImageVariationsCollectionViewCell : public CollectionViewCell, public CollectionImageCellDelegate {
    Q_OBJECT
public:
    static constexpr double kFrameCornerRadius = 12;

    explicit ImageVariationsCollectionViewCell(QWidget* parent = nullptr);

    QWidget* containerView() const { return m_containerView; }
    QWidget* originalImageContainerView() const { return m_originalContainer; }
    ImageView* originalImageView() const { return m_originalImageView; }
    CollectionView* variationsCollectionView() const { return m_variations; }
    QWidget* selectedOriginalImageTickMarkView() const { return m_originalTick; }

    std::optional<ImageProvider> imageProviderData;
    bool canShowCrossOnCell = false;
    bool isCellSelectedForPreview = false;
    std::optional<qsizetype> selectedVariationIndexForPreview;
    WeakDelegate<ImageVariationsCollectionViewCellDelegate> delegate;

    void didTapOriginalImageContainerView();
    // A variation cell's cross: reported with its row, unless the cell has left the strip.
    void collectionImageCellDidTapCross(CollectionImageCell& cell) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_containerView;
    QWidget* m_originalContainer;
    ImageView* m_originalImageView;
    QWidget* m_originalTick;
    CollectionView* m_variations;
};

} // namespace ornivel
