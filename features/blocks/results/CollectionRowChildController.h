#pragma once

#include "features/blocks/results/CollectionImageCellDelegate.h"
#include "features/blocks/results/CollectionRowChildControllerDelegate.h"
#include "features/blocks/results/ImagesCollectionData.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/lists/SwipeAction.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

#include <optional>

namespace ornivel {

class CollectionView;

// The row of thumbnails under the result pages: the pictures of the collection on show, the
// selected one outlined and, while more than one picture exists in all, carrying the cross. Delete
// and right-click delete a thumbnail too.
class CollectionRowChildController : public ViewController,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate,
                                     public CollectionImageCellDelegate {
    Q_OBJECT
public:
    static constexpr double kSideInset = 22;
    static constexpr double kSpacing = 8;

    CollectionRowChildController();

    QWidget* contentView();
    CollectionView* collectionRowCollectionView();
    // A copy of the collection shown; none empties the row.
    std::optional<ImagesCollectionData> dataSource;
    WeakDelegate<CollectionRowChildControllerDelegate> delegate;
    bool showCrossFlag = true;

    virtual void setupCollectionView();
    // Brings the selected thumbnail to the leading edge; nothing without a collection.
    virtual void scrollToSelectedImage();
    // Reads the collection again and outlines its selected thumbnail.
    void reloadData();

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;
    void collectionImageCellDidTapCross(CollectionImageCell& cell) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    // Delete on a thumbnail, or "Delete" in its context menu: the cross's deletion, of that thumbnail.
    SwipeAction::Handler deletionOf(int item);

    QPointer<QWidget> m_contentView;
    QPointer<CollectionView> m_collectionView;
};

} // namespace ornivel
