#pragma once

#include "features/blocks/results/FullScreenPreviewCollectionDataProvider.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewControllerDelegate.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentViewDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>

namespace ornivel {

class Button;
class CollectionView;
class NavigationController;
class ZoomedImagesCollectionComponentView;

// The pictures of one result collection full screen: a pager of zoomable pages (a picture's
// variations before the picture) over a strip of the collection's thumbnails, kept in step.
// Opened by identifier from the "ResultCollections" storyboard and pushed; the opener sets
// dataProvider (flattened) before the screen loads.
class SingleResultCollectionFullScreenImagePreviewViewController : public ViewController,
                                                                   public CollectionViewDataSource,
                                                                   public CollectionViewDelegate,
                                                                   public ZoomedImagesCollectionComponentViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* kStoryboard = "ResultCollections";
    static constexpr const char* kIdentifier = "SingleResultCollectionFullScreenImagePreviewViewController";
    static constexpr double kStripHeight = 84;
    static constexpr double kStripSideInset = 16;
    static constexpr double kStripSpacing = 8;
    static constexpr double kThumbnailCornerRadius = 12;

    SingleResultCollectionFullScreenImagePreviewViewController();
    ~SingleResultCollectionFullScreenImagePreviewViewController() override;

    // The provider every opener builds: the pictures, no variations, the selection, flattened.
    static FullScreenPreviewCollectionDataProvider makeDataProvider(const PreviewPictures& images, int selectedImageIndex);
    // Instantiates the screen by identifier and pushes it (animated) with that provider; false when
    // there is nothing to show or nowhere to push.
    static bool open(NavigationController* navigation, const PreviewPictures& images, int selectedImageIndex);

    CollectionView* resultsCollectionView();
    ZoomedImagesCollectionComponentView* zoomedImagesCollectionComponentView();
    Button* closeButton();
    FullScreenPreviewCollectionDataProvider dataProvider;
    WeakDelegate<SingleResultCollectionFullScreenImagePreviewViewControllerDelegate> delegate;

    void closeBtn();
    // Escape closes the preview, as its close button does.
    bool handleBackKey() override;

    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView& view, const IndexPath& path) override;
    void visibleImageIndexDidChange(int index) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void setupViews();
    void scrollStripToSelection();

    QPointer<CollectionView> m_strip;
    QPointer<ZoomedImagesCollectionComponentView> m_pager;
    QPointer<Button> m_closeButton;
    // The page a screen reader was last told of: a turn to another is read as it comes.
    int m_readPage = -1;
};

} // namespace ornivel
