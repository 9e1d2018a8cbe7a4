#pragma once

#include "features/blocks/results/PreviewPictures.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentViewDelegate.h"
#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace ornivel {

class CollectionView;

// A horizontal pager of zoomable pictures, one page per screen. Pages the user turns are reported
// to the delegate, but only once the pager has been put on a page by setVisibleImageIndex().
class ZoomedImagesCollectionComponentView : public QWidget,
                                            public CollectionViewDataSource,
                                            public CollectionViewDelegate {
    Q_OBJECT
public:
    explicit ZoomedImagesCollectionComponentView(QWidget* parent = nullptr);

    CollectionView* zoomedImagesCollectionView() const;
    // Decoded as the pages show, the page on show and its neighbours kept (PreviewPictures).
    PreviewPictures collectionImages;
    std::optional<int> visibleImageIndex;
    WeakDelegate<ZoomedImagesCollectionComponentViewDelegate> delegate;

    // Both run on the next turn of the main queue, in the order they were asked for.
    void reloadImages();
    void setVisibleImageIndex(int index, bool animated);
    // Centres the page; an index outside the pictures is reported and scrolls nothing.
    void scrollTo(std::optional<int> index, bool animated);

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath& path) override;
    void willDisplayCell(CollectionView& view, CollectionViewCell& cell, const IndexPath& path) override;
    void didEndDisplayingCell(CollectionView& view, CollectionViewCell& cell, const IndexPath& path) override;

private:
    void setupCollectionView();
    void checkVisiblePage();
    void prepareNeighbours(int index);

    QPointer<CollectionView> m_collectionView;
};

} // namespace ornivel
