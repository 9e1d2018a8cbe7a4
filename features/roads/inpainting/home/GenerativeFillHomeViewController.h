/*
 * Declares one controller that plays all the roles the sample home needs: data source and delegate
 * of its collection view, receiver of photo-lab results, and delegate of the sample cells. The
 * opener supplies texts, sections and callback through configureSampleAssetsHome, or by setting
 * the public fields directly. The cells reach the downloader and the loader screen through the
 * overrides here, then report back to sampleImageDownloaded.
 */
#pragma once

#include "features/roads/inpainting/home/GenerativeFillHomeViewModel.h"
#include "platform/core/Image.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/photolab/ImagePickingDelegate.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/samples/ImageCollectionViewCellDelegate.h"
#include "ui/samples/SampleAssetsHomeConfigurable.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace ornivel {

class CollectionView;
class DownloadOnlineAssetProtocol;

// The home shared by generative fill and outpaint: an upload tile and the sample pictures. The
// picture the user chooses (picked in the photo lab, or a downloaded sample) goes to
// onImageSelection, which the opener supplies; the home knows nothing of the screen that follows.
class GenerativeFillHomeViewController : public BaseViewController,
                                         public SampleAssetsHomeConfigurable,
                                         public PhotoLabDelegate,
                                         public ImagePickingDelegate,
                                         public ImageCollectionViewCellDelegate,
                                         public CollectionViewDataSource,
                                         public CollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("MagicFill");
    static inline const QString kIdentifier = QStringLiteral("GenerativeFillHomeViewController");

    GenerativeFillHomeViewController();
    ~GenerativeFillHomeViewController() override;

    // Must be set before the view loads.
    std::shared_ptr<GenerativeFillHomeViewModel> viewModel;
    // Filled by the constructor from the shared container when there is one; may be null.
    std::shared_ptr<DownloadOnlineAssetProtocol> downloadOnline;
    // Starts as a function that does nothing, so it can be called before an opener sets it.
    std::function<void(const Image&)> onImageSelection = [](const Image&) {};
    // Shown by the back button; the next two texts go on the upload tile.
    QString headerTitle;
    QString headerText;
    QString descriptionText;

    // Goes through view() before reading the field, which is null until loadView runs.
    CollectionView* collectionView();
    void openPhotoLab();

    void configureSampleAssetsHome(const SampleAssetsHomeSetup& setup) override;
    void photoLabDidFinish(const ImageDataset& dataset) override;
    void imagePicked(const Image& image) override;
    std::shared_ptr<DownloadOnlineAssetProtocol> downloadOnlineAsset() const override { return downloadOnline; }
    // Must stay the same screen on which sampleImageDownloaded hides the loader.
    ViewController* loaderScreen() override { return this; }
    void sampleImageDownloaded(const std::optional<Image>& image) override;

    int numberOfSections(CollectionView&) override;
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& collection, const IndexPath& path) override;
    CollectionViewCell* supplementaryView(CollectionView& collection, LayoutAttributes::Kind kind, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // The widget belongs to the view tree; this pointer only watches it and turns null when it is
    // destroyed.
    QPointer<CollectionView> m_collectionView;
};

} // namespace ornivel
