#pragma once

#include "features/blocks/results/CollectionRowChildControllerDelegate.h"
#include "features/blocks/results/DiscardCollectionResultViewControllerDelegate.h"
#include "features/blocks/results/PreviewPictures.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCellDelegate.h"
#include "features/blocks/results/PreviewResultImageCellDataSource.h"
#include "features/blocks/results/ResultCollectionsBookkeeping.h"
#include "features/blocks/results/ResultCollectionsComponentProtocol.h"
#include "features/blocks/results/ResultCollectionsComponentViewControllerDataSource.h"
#include "features/blocks/results/ResultCollectionsComponentViewControllerDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/base/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace ornivel {

class CollectionRowChildController;
class CollectionView;
class ImageView;
class PreviewResultImageCellCollectionViewCell;

// The result collections shared by the text-to-image, remix and inpainting result screens: one
// page per collection (its selected picture on a result card), paging sideways, over a row of
// the thumbnails of the collection on show. The user picks, deletes (asked first, until told not
// to ask again) and compares pictures; previews, customisations and feedback go to the embedding
// screen, which owns requests and files and answers picture look-ups by file name. A placeholder
// card stands in while there is no picture at all.
//
// The collection on show is the page under the centre of the pages' visible area, so everything
// that works on "the current collection" does nothing while no page is there.
class ResultCollectionsComponentViewController : public ViewController,
                                                 public ResultCollectionsComponentProtocol,
                                                 public CollectionViewDataSource,
                                                 public CollectionViewDelegate,
                                                 public CollectionRowChildControllerDelegate,
                                                 public PreviewResultImageCellCollectionViewCellDelegate,
                                                 public PreviewResultImageCellDataSource,
                                                 public DiscardCollectionResultViewControllerDelegate {
    Q_OBJECT
public:
    // The pages are as tall as they are wide less this.
    static constexpr double kPageHeightReduction = 24;
    // The placeholder card against the pages: leading +22, trailing -22, top +10, bottom +10.
    static constexpr double kPlaceholderSideInset = 22;
    static constexpr double kPlaceholderTopOffset = 10;
    static constexpr double kPlaceholderBottomOffset = 10;
    static constexpr double kPlaceholderCornerRadius = 12;
    static constexpr double kRowTopSpacing = 18;
    static constexpr double kRowHeight = 72;

    ResultCollectionsComponentViewController();
    ~ResultCollectionsComponentViewController() override;

    std::shared_ptr<CollectionRowChildController> collectionRowChildViewController;
    WeakDelegate<ResultCollectionsComponentViewControllerDelegate> delegate;
    WeakDelegate<ResultCollectionsComponentViewControllerDataSource> dataSource;
    std::optional<qsizetype> imageIndexHolderForDeletionConfirmation;
    bool showDiscardResultImageDialog = true;
    std::optional<QString> activeCollectionIdOnScrollBegin;

    // The views; these load the view.
    QWidget* contentView()
    {
        view();
        return m_contentView;
    }
    CollectionView* previewPageCollectionView();
    QWidget* collectionRowChildContainerView()
    {
        view();
        return m_rowContainer;
    }
    // None until the view is set up.
    ImageView* thumbnailImageView() const;

    // What the result screens drive (ResultCollectionsComponentProtocol). A change made through
    // the mutable access is followed, on the next turn of the event loop, by the placeholder
    // check; the operations below check at once.
    ResultCollectionsComponentDataSource& collectionsDataProvider() override;
    std::optional<qsizetype> currentCollectionIndex() const override;
    void reloadCollectionRow(const ImagesCollectionData& collection) override;
    virtual void reloadCollectionRow(const std::optional<ImagesCollectionData>& collection);
    void insertImageInCurrentCollection(const ImageDataWrapper& wrapper) override;
    void scrollPreviewToFirstPage(bool animated) override;

    // What a screen reader calls the picture on show ("Result 2 of 4: a red fox"); empty with none.
    QString shownPictureName() const;
    bool selectedImageIsNsfw() const;
    std::optional<Image> selectedImage();
    std::optional<ImageSettingsProvidable> selectedImageSettingsProvider() const;
    std::optional<VariationData> selectedImageVariationData() const;
    // The pictures of the collection on show, in order; none without one.
    std::optional<QList<Image>> visibleCollectionImages();
    // The same pictures read one by one as they are asked for (a full-screen preview's), through
    // the data source while this component lives; none without a collection on show.
    std::optional<PreviewPictures> visibleCollectionPictures();
    // The pictures of every collection, collection after collection.
    QList<Image> allCollectionImages();
    // Undoes the latest customisation of the selected picture of the collection on show.
    virtual void resetSelectedImageCustomization();

    virtual void setupViews();
    virtual void deleteImage(qsizetype collectionIndex, qsizetype imageIndex);
    virtual void refreshAfterDeletion(qsizetype collectionIndex, qsizetype previousCount);
    virtual void updateThumbnailPlaceholder();

    // The pages.
    int numberOfItems(CollectionView& view, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void scrollViewWillBeginDragging(ScrollModel& scroll) override;
    void scrollViewDidEndDragging(ScrollModel& scroll, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollModel& scroll) override;

    // The thumbnail row.
    void selectImage(qsizetype index) override;
    void requestImageDeletion(qsizetype index) override;
    qsizetype totalImagesCount() override;
    std::optional<Image> imageForPath(const QString& path) override;

    // The page cards.
    void previewCellDidTapImage(PreviewResultImageCellCollectionViewCell& cell) override;
    void previewCellDidTapLeadingButton(PreviewResultImageCellCollectionViewCell& cell) override;
    void previewCellDidTapFeedback(PreviewResultImageCellCollectionViewCell& cell) override;
    std::optional<Image> originalImage(const std::optional<IndexPath>& path) override;
    std::optional<Image> primaryImage(const std::optional<IndexPath>& path) override;
    bool isNsfw(const std::optional<IndexPath>& path) override;
    bool hasFeedback(const std::optional<IndexPath>& path) override;

    void discardCollectionResult(DiscardCollectionResultViewController& dialog, bool showDialogAgain) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    void configurePreviewCell(PreviewResultImageCellCollectionViewCell& cell, const IndexPath& path);
    // The page and collection on show.
    std::optional<IndexPath> currentPage() const;
    const ImagesCollectionData* currentCollection() const;
    void deleteInCurrentCollection(qsizetype imageIndex);
    // What a tap on a page's button hands on: the screen, the page's picture, and where its record is.
    struct PageRequest {
        ResultCollectionsComponentViewControllerDelegate* delegate;
        Image image;
        QString collectionId;
        ImageProvider record;
    };
    // None when the page shows no picture or nobody listens.
    std::optional<PageRequest> pageRequest(PreviewResultImageCellCollectionViewCell& cell);
    // The collection on show found again by its id; none without one.
    std::optional<qsizetype> currentCollectionById() const;
    // After a record changed: the pages show it.
    void reloadPages();
    void endPageDrag();
    void updatePlaceholderVisibility();
    void schedulePlaceholderCheck();

    ResultCollectionsComponentDataSource m_collections;
    ResultCollectionsBookkeeping m_book;
    QPointer<QWidget> m_contentView;
    QPointer<CollectionView> m_pages;
    QPointer<QWidget> m_rowContainer;
    QPointer<ImageView> m_thumbnailImageView;
    bool m_placeholderCheckPending = false;
};

} // namespace ornivel
