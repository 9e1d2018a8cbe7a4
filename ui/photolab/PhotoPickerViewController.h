#pragma once

#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/photos/PhotoAsset.h"
#include "ui/photolab/PhotoPickerConfiguration.h"
#include "ui/photolab/PhotoPickerDelegate.h"
#include "ui/views/TabbedHorizontalCollectionViewDelegate.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace ornivel {

class Button;
class EmptyBackgroundConfigurableCollectionView;
class EmptyItemsCollectionBackgroundView;
class Label;
class PhotoLibrary;
class TabbedHorizontalCollectionView;

// The photo-library picker: a grid of the library's pictures, "All Photos" or one album at a
// time. With a selection limit of 1 a tap chooses the picture at once; otherwise taps toggle
// numbered choices up to the limit and "Add" hands them over. "Cancel" hands over an empty list.
// It comes as a page sheet; the delegate dismisses it (closing the sheet by hand is a cancel).
//
//   auto picker = std::make_shared<PhotoPickerViewController>(PhotoPickerConfiguration{10});
//   picker->setDelegate(this);
//   present(picker, true);
class PhotoPickerViewController : public ViewController,
                                  public CollectionViewDataSource,
                                  public CollectionViewDelegate,
                                  public TabbedHorizontalCollectionViewDelegate {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr double kSpacing = 2;

    explicit PhotoPickerViewController(PhotoPickerConfiguration configuration = {});
    ~PhotoPickerViewController() override;

    const PhotoPickerConfiguration& configuration() const { return m_configuration; }
    PhotoLibrary& library() const;

    // Held weakly.
    void setDelegate(PhotoPickerDelegate* delegate) { m_delegate.reset(delegate); }
    PhotoPickerDelegate* delegate() const { return m_delegate.get(); }

    // The albums offered after "All Photos", and the one shown (none: all photos).
    const std::vector<PhotoAlbum>& albums() const { return m_albums; }
    const std::optional<PhotoAlbum>& currentAlbum() const { return m_currentAlbum; }
    void showAlbum(const std::optional<PhotoAlbum>& album);
    // The pictures of the grid, newest first, once the listing has arrived.
    const std::vector<PhotoAsset>& assets() const { return m_assets; }
    bool isLoading() const { return m_loading; }

    // The user's choices so far, in the order chosen.
    const std::vector<PhotoAsset>& selection() const { return m_selection; }
    // What a tap on a grid item does: choose (or un-choose) it; at the limit a new choice is
    // refused and false is returned.
    bool toggleAsset(int index);
    void finish();
    void cancel();

    // The grid (object name "photoGrid"); its cells show thumbnails once they are read.
    EmptyBackgroundConfigurableCollectionView* photoGrid() const { return m_grid; }
    // Whether the thumbnail of an asset has been read (tests wait for it before a screenshot).
    bool hasThumbnail(const PhotoAsset& asset) const { return m_thumbnails.contains(asset.path); }

    // CollectionViewDataSource, CollectionViewDelegate (the grid)
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath& path) override;
    // TabbedHorizontalCollectionViewDelegate (the album strip)
    void didSelectTab(std::shared_ptr<const TabbedHorizontalCollectionDataSource> tab) override;

signals:
    void assetsChanged();
    void selectionChanged();

protected:
    void loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reload();
    void reloadAlbums();
    void updateBar();
    void requestThumbnail(const PhotoAsset& asset, QSize box);
    void deliver(std::vector<PhotoAsset> results);
    int selectionNumber(const PhotoAsset& asset) const;

    PhotoPickerConfiguration m_configuration;
    WeakDelegate<PhotoPickerDelegate> m_delegate;
    std::vector<PhotoAlbum> m_albums;
    std::optional<PhotoAlbum> m_currentAlbum;
    std::vector<PhotoAsset> m_assets;
    std::vector<PhotoAsset> m_selection;
    bool m_loading = false;
    bool m_delivered = false;
    int m_generation = 0;
    QHash<QString, QImage> m_thumbnails; // by path
    QSet<QString> m_pendingThumbnails;

    Label* m_titleLabel = nullptr;
    Label* m_limitLabel = nullptr;
    Button* m_cancelButton = nullptr;
    Button* m_addButton = nullptr;
    TabbedHorizontalCollectionView* m_albumStrip = nullptr;
    EmptyBackgroundConfigurableCollectionView* m_grid = nullptr;
    EmptyItemsCollectionBackgroundView* m_empty = nullptr;
};

} // namespace ornivel
