#pragma once

#include "features/roads/sources/photolab/GalleryViewControllerDelegate.h"
#include "features/roads/sources/photolab/LocalAssetDelegate.h"
#include "features/roads/sources/photolab/OnlineAssetDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class CollectionView;
class DownloadOnlineAssetProtocol;

// The image-source picker, the photo lab's first screen: a strip of four tabs over four embedded
// sources, one visible at a time. Sources are embedded once and only hidden, so each keeps its
// state. A web source's picture is downloaded here, behind the loading overlay.
class GalleryViewController : public ViewController,
                              public LocalAssetDelegate,
                              public OnlineAssetDelegate,
                              public CollectionViewDataSource,
                              public CollectionViewDelegate {
    Q_OBJECT
public:
    enum class AssetSource { gallery, browseArt, unsplash, google };
    static QString rawValue(AssetSource source);
    static std::optional<AssetSource> assetSource(const QString& rawValue);
    static const std::vector<AssetSource>& allCases();

    static inline const QString kIdentifier = QStringLiteral("GalleryViewController");
    static constexpr double kStripHeight = 56;

    // Without a download use case, the container's is used.
    explicit GalleryViewController(std::shared_ptr<DownloadOnlineAssetProtocol> download = nullptr);
    ~GalleryViewController() override;

    std::shared_ptr<DownloadOnlineAssetProtocol> downloadOnlineAsset;
    AssetSource selectedSource = AssetSource::gallery;
    int selectedIndex = 0;
    const std::vector<AssetSource> imageSources = allCases();

    void setDelegate(GalleryViewControllerDelegate* delegate) { m_delegate.reset(delegate); }
    GalleryViewControllerDelegate* delegate() const { return m_delegate.get(); }

    QWidget* galleryVC() const { return m_galleryVC; }
    QWidget* devianVC() const { return m_devianVC; }
    QWidget* unsplashVC() const { return m_unsplashVC; }
    QWidget* googleVC() const { return m_googleVC; }
    CollectionView* albumCollectionView() const { return m_albumCollectionView; }
    QWidget* containerView() const { return m_containerView; }
    // The screen embedded for a source; nullptr when the storyboard could not make it.
    ViewController* sourceScreen(AssetSource source) const;
    QWidget* container(AssetSource source) const;

    virtual void setupAlbumCollectionView();
    virtual void setupNavigationBar();
    virtual void closePicker();
    void updateSourceVisibility();
    void didTapOnBackButton() { closePicker(); }
    // Escape and Alt+Left close the lab as the back control does.
    bool handleBackKey() override;
    // What a tap on tab i does.
    void selectSource(int index);

    // LocalAssetDelegate, OnlineAssetDelegate
    void localAssetPicked(const Image& image) override;
    void onlineAssetSelected(const QString& urlString) override;

    // CollectionViewDataSource, CollectionViewDelegate (the tab strip)
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    std::optional<QSizeF> sizeForItem(CollectionView&, const IndexPath& path) override;
    std::optional<QMarginsF> insetForSection(CollectionView&, int) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void embedSources();
    void embed(AssetSource source, std::shared_ptr<ViewController> screen);

    WeakDelegate<GalleryViewControllerDelegate> m_delegate;
    QPointer<QWidget> m_googleVC, m_unsplashVC, m_galleryVC, m_devianVC;
    CollectionView* m_albumCollectionView = nullptr; // owned by the view
    QPointer<QWidget> m_containerView;
    std::vector<std::pair<AssetSource, std::shared_ptr<ViewController>>> m_sources;
};

} // namespace ornivel
