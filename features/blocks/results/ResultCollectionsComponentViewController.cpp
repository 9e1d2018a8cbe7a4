/*
 * Shows each result collection as a page, keeps the thumbnail row in step with the page on show,
 * and passes taps on to the embedding screen. The collection on show is not stored: it is worked
 * out from the page under the centre of the visible area, and the bookkeeping then answers for
 * that page. Changes made here go into the collections first and the views are reloaded from them
 * afterwards. Requests that finish later find their picture again by id, not by position. The
 * placeholder follows the total number of pictures.
 */
#include "features/blocks/results/ResultCollectionsComponentViewController.h"

#include "features/blocks/results/CollectionRowChildController.h"
#include "features/blocks/results/DiscardCollectionResultViewController.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultCollectionsContentView.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/focus/ControlContent.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/layout/CardPagingLayout.h"
#include "ui/style/ViewLayout.h"

#include <algorithm>

namespace ornivel {

namespace {

const char* const kPageCell = PreviewResultImageCellCollectionViewCell::kReuseIdentifier;

} // namespace

// The bookkeeping works on m_collections by reference. The header declares m_collections first, so
// it is built before m_book and destroyed after it.
ResultCollectionsComponentViewController::ResultCollectionsComponentViewController()
    : ViewController(QStringLiteral("ResultCollectionsComponentViewController")), m_book(m_collections)
{
    // The row controller is made here, before any view is loaded, because the other methods use it
    // without a null check.
    collectionRowChildViewController =
        Storyboard(QStringLiteral("ResultCollectionsComponent"))
            .instantiate<CollectionRowChildController>(QStringLiteral("CollectionRowChildController"));
    // Made directly when the storyboards are not registered (a component built on its own).
    if (!collectionRowChildViewController) collectionRowChildViewController = std::make_shared<CollectionRowChildController>();
}

ResultCollectionsComponentViewController::~ResultCollectionsComponentViewController() = default;

// Builds the widget tree only. Delegates, the cell class, the row's own view and the placeholder
// are added in setupViews, which viewDidLoad calls.
void ResultCollectionsComponentViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("resultCollectionsComponentView"));
    auto* content = new ResultCollectionsContentView(root);
    content->setObjectName(QStringLiteral("contentView"));
    // Held in a QPointer like the other views: it owns nothing and reads null once the widget is
    // destroyed.
    m_contentView = content;
    pinSubview(content, root);

    auto layout = std::make_unique<CardPagingLayout>();
    m_pages = new CollectionView(std::move(layout), content);
    m_pages->setObjectName(QStringLiteral("previewPageCollectionView"));
    m_pages->setBackgroundColor(Color(Qt::transparent));
    // The card layout snaps to a card itself; the scroll view's own paging would page by its width.
    m_rowContainer = new QWidget(content);
    m_rowContainer->setObjectName(QStringLiteral("collectionRowChildContainerView"));
    content->pages = m_pages;
    content->row = m_rowContainer;
    setView(root);
}

void ResultCollectionsComponentViewController::viewDidLoad()
{
    setupViews();
}

// Calling view() first loads the view when needed, so m_pages is set by the time it is returned.
// currentCollectionIndex reads m_pages directly instead, so that merely asking what is on show
// does not build the view.
CollectionView* ResultCollectionsComponentViewController::previewPageCollectionView()
{
    view();
    return m_pages;
}

ImageView* ResultCollectionsComponentViewController::thumbnailImageView() const
{
    return m_thumbnailImageView;
}

void ResultCollectionsComponentViewController::setupViews()
{
    view()->setAutoFillBackground(false);
    m_pages->setDelegate(this);
    m_pages->setDataSource(this);
    // Registered under the identifier that cellForItem dequeues by; the two must stay the same.
    m_pages->registerCell<PreviewResultImageCellCollectionViewCell>(QString::fromLatin1(kPageCell));

    collectionRowChildViewController->delegate.reset(this);
    embedChild(*this, collectionRowChildViewController, m_rowContainer);

    // The cast relies on loadView having put a ResultCollectionsContentView into m_contentView. A
    // subclass that builds its own view has to keep to that.
    m_thumbnailImageView = static_cast<ResultCollectionsContentView*>(m_contentView.data())->addPlaceholder();
    // These two calls come after the placeholder is made, because both leave it alone while the
    // pointer is null.
    updateThumbnailPlaceholder();
    updatePlaceholderVisibility();
}

void ResultCollectionsComponentViewController::updateThumbnailPlaceholder()
{
    // Null until setupViews has run. A trait change before that has nothing to update, and
    // setupViews picks the right picture itself.
    if (!m_thumbnailImageView) return;
    const bool dark = traitCollection().userInterfaceStyle == UserInterfaceStyle::Dark;
    m_thumbnailImageView->setImage(
        ImageAssets::named(dark ? QStringLiteral("DarkPlaceholder-result") : QStringLiteral("LightPlaceholder-result")));
}

void ResultCollectionsComponentViewController::traitCollectionDidChange(const std::optional<TraitCollection>& previous)
{
    ViewController::traitCollectionDidChange(previous);
    updateThumbnailPlaceholder();
}

// --- the collections --------------------------------------------------------------------------

ResultCollectionsComponentDataSource& ResultCollectionsComponentViewController::collectionsDataProvider()
{
    // The caller has yet to make its change when this runs, so a check made here would still count
    // the old pictures. That is why it is queued.
    schedulePlaceholderCheck();
    return m_collections;
}

// Many accesses in one turn of the event loop share one check: the first sets the flag and queues
// it, the others return at once.
void ResultCollectionsComponentViewController::schedulePlaceholderCheck()
{
    if (m_placeholderCheckPending) return;
    m_placeholderCheckPending = true;
    MainQueue::async(this, [this] {
        // Cleared before the check, so that the next access can queue a new one.
        m_placeholderCheckPending = false;
        updatePlaceholderVisibility();
    });
}

// The placeholder shows exactly when the total is 0. The total is cached until the collections
// change, so calling this often costs little.
void ResultCollectionsComponentViewController::updatePlaceholderVisibility()
{
    const bool hasImages = m_collections.totalImagesCount() > 0;
    if (m_thumbnailImageView) m_thumbnailImageView->setVisible(!hasImages);
}

// Asking for the total also brings the placeholder up to date. The count made inside that update
// comes from the cache the first line has just filled.
qsizetype ResultCollectionsComponentViewController::totalImagesCount()
{
    const qsizetype total = m_collections.totalImagesCount();
    updatePlaceholderVisibility();
    return total;
}

std::optional<qsizetype> ResultCollectionsComponentViewController::currentCollectionIndex() const
{
    if (!m_pages) return std::nullopt;
    const auto path = m_pages->indexPathForItem(m_pages->bounds().center());
    // The pages may still be laid out for an older list, so the item is checked against the
    // collections themselves. With 2 collections left and 3 pages not yet reloaded, item 2 gives
    // none.
    if (!path || path->section != 0 || path->item < 0 || path->item >= m_collections.imageCollections().size())
        return std::nullopt;
    return path->item;
}

std::optional<IndexPath> ResultCollectionsComponentViewController::currentPage() const
{
    const auto index = currentCollectionIndex();
    return index ? std::optional<IndexPath>(IndexPath{0, int(*index)}) : std::nullopt;
}

QString ResultCollectionsComponentViewController::shownPictureName() const
{
    const std::optional<IndexPath> page = currentPage();
    return page ? m_book.pictureNameAt(*page) : QString();
}

// Callers use the pointer at once and do not keep it, since a change to the collections can move
// or remove what it points to.
const ImagesCollectionData* ResultCollectionsComponentViewController::currentCollection() const
{
    return m_book.collectionAt(currentPage());
}

void ResultCollectionsComponentViewController::reloadCollectionRow(const ImagesCollectionData& collection)
{
    // The explicit optional picks the other overload, where the work is done. Passing the
    // collection as it is would call this one again without end.
    reloadCollectionRow(std::optional<ImagesCollectionData>(collection));
}

// Pages and row are refreshed together so that both show the same state. The row is handed the
// collection as it is now, so a later change needs another call. None leaves the row without a
// collection, as refreshAfterDeletion does when no collection is left.
void ResultCollectionsComponentViewController::reloadCollectionRow(const std::optional<ImagesCollectionData>& collection)
{
    previewPageCollectionView()->reloadData();
    collectionRowChildViewController->dataSource = collection;
    collectionRowChildViewController->reloadData();
    updatePlaceholderVisibility();
}

void ResultCollectionsComponentViewController::insertImageInCurrentCollection(const ImageDataWrapper& wrapper)
{
    const auto index = currentCollectionIndex();
    if (!index) return;
    // The index stays right across this call, because it adds a picture to a collection and no
    // collection to the list.
    m_book.prependImage(*index, wrapper);
    reloadCollectionRow(m_collections.imageCollections().at(*index));
    // The new picture is now the selected one. The row can scroll to it only after the reload has
    // given it the longer list.
    collectionRowChildViewController->scrollToSelectedImage();
}

void ResultCollectionsComponentViewController::scrollPreviewToFirstPage(bool animated)
{
    CollectionView* pages = previewPageCollectionView();
    // With no pages there is no item 0 to scroll to.
    if (pages->numberOfItems(0) == 0) return;
    pages->scrollToItem(IndexPath{0, 0}, CollectionView::ScrollPosition::Left, animated);
}

bool ResultCollectionsComponentViewController::selectedImageIsNsfw() const
{
    return m_book.isNsfwAt(currentPage());
}

std::optional<Image> ResultCollectionsComponentViewController::selectedImage()
{
    const auto page = currentPage();
    return page ? primaryImage(page) : std::nullopt;
}

std::optional<ImageSettingsProvidable> ResultCollectionsComponentViewController::selectedImageSettingsProvider() const
{
    const ImageDataWrapper* wrapper = m_book.selectedWrapperAt(currentPage());
    if (!wrapper) return std::nullopt;
    return wrapper->imageSettingsProvider;
}

std::optional<VariationData> ResultCollectionsComponentViewController::selectedImageVariationData() const
{
    const ImageDataWrapper* wrapper = m_book.selectedWrapperAt(currentPage());
    return wrapper ? wrapper->imageProvider.variationData : std::nullopt;
}

// None means that no collection is on show. An empty list means that there is one, but the data
// source is absent or returned nothing for its paths.
std::optional<QList<Image>> ResultCollectionsComponentViewController::visibleCollectionImages()
{
    const ImagesCollectionData* collection = currentCollection();
    if (!collection) return std::nullopt;
    auto* source = dataSource.get();
    if (!source) return QList<Image>();
    return source->imagesForPaths(*this, collection->processedImagePaths()).value_or(QList<Image>());
}

std::optional<PreviewPictures> ResultCollectionsComponentViewController::visibleCollectionPictures()
{
    const ImagesCollectionData* collection = currentCollection();
    if (!collection) return std::nullopt;
    // The reader keeps its own copy of the paths, so deleting a picture or changing the page later
    // does not shift what index i stands for.
    const QList<QString> paths = collection->processedImagePaths();
    QPointer<ResultCollectionsComponentViewController> self(this);
    return PreviewPictures(paths.size(), [self, paths](qsizetype i) -> std::optional<Image> {
        // The component or its data source may go while the reader is still held, so each look-up
        // checks both and gives none without them.
        ResultCollectionsComponentViewController* component = self.data();
        auto* source = component ? component->dataSource.get() : nullptr;
        return source ? source->imageForPath(*component, paths.at(i)) : std::nullopt;
    });
}

QList<Image> ResultCollectionsComponentViewController::allCollectionImages()
{
    auto* source = dataSource.get();
    if (!source) return {};
    return source->imagesForPaths(*this, m_book.allProcessedImagePaths()).value_or(QList<Image>());
}

void ResultCollectionsComponentViewController::resetSelectedImageCustomization()
{
    const auto index = currentCollectionIndex();
    if (!index) return;
    m_book.revertSelectedCustomization(*index);
    reloadCollectionRow(m_collections.imageCollections().at(*index));
}

// --- the pages --------------------------------------------------------------------------------

int ResultCollectionsComponentViewController::numberOfItems(CollectionView&, int)
{
    return int(m_collections.imageCollections().size());
}

CollectionViewCell* ResultCollectionsComponentViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<PreviewResultImageCellCollectionViewCell>(QString::fromLatin1(kPageCell), path);
    if (cell) configurePreviewCell(*cell, path);
    return cell;
}

// Cells are reused, so whatever an earlier page may have left is set again, the NSFW flag
// included. The order matters: the page's own picture goes in first, the placeholder then replaces
// it for a reported one, and the feedback button is decided last from the resulting flag.
void ResultCollectionsComponentViewController::configurePreviewCell(PreviewResultImageCellCollectionViewCell& cell,
                                                                    const IndexPath& path)
{
    cell.delegate.reset(this);
    cell.currentIndexPath = path;
    const QString name = m_book.pictureNameAt(path);
    cell.setAccessibleName(name);
    ResultsImageComponentView* card = cell.previewImageResultComponentView();
    // The picture is the page's one stop, however much of the page its shape fills: what it
    // opens, then which picture it is.
    card->primaryImageView()->setAccessibleDescription(name);
    ControlContent::setFramedControl(&cell, card->primaryImageView());
    cell.setOriginalImage(originalImage(path));
    card->primaryImage = primaryImage(path);
    card->showPrimaryImage(card->primaryImage);
    card->isNsfw = false;
    card->updateButtonsVisibility();
    if (isNsfw(path)) {
        const Image placeholder = ImageAssets::named(QStringLiteral("nsfwPromptImage"));
        if (!placeholder.isNull()) {
            card->primaryImage = placeholder;
            card->showPrimaryImage(placeholder);
            card->isNsfw = true;
            card->updateButtonsVisibility();
        }
    }
    // After the NSFW check, which shows every button again for a picture that is not reported.
    card->feedbackBtn()->setVisible(!card->isNsfw && !hasFeedback(path));
}

std::optional<Image> ResultCollectionsComponentViewController::originalImage(const std::optional<IndexPath>& path)
{
    return m_book.originalImageAt(path);
}

// The record holds only a path; the picture itself comes from the embedding screen's data source.
// The result is none for a page that is not there, without a data source, or when the source has
// no picture for the path.
std::optional<Image> ResultCollectionsComponentViewController::primaryImage(const std::optional<IndexPath>& path)
{
    const ImageDataWrapper* wrapper = m_book.selectedWrapperAt(path);
    auto* source = dataSource.get();
    if (!wrapper || !source) return std::nullopt;
    return source->imageForPath(*this, wrapper->imageProvider.processedImagePath);
}

bool ResultCollectionsComponentViewController::isNsfw(const std::optional<IndexPath>& path)
{
    return m_book.isNsfwAt(path);
}

bool ResultCollectionsComponentViewController::hasFeedback(const std::optional<IndexPath>& path)
{
    return m_book.hasFeedbackAt(path);
}

// Remembers the collection by id so that endPageDrag can tell whether the page really changed. The
// row is disabled meanwhile, so that no thumbnail is tapped while the collection on show is
// changing; endPageDrag has to run to enable it again.
void ResultCollectionsComponentViewController::scrollViewWillBeginDragging(ScrollModel&)
{
    const ImagesCollectionData* collection = currentCollection();
    activeCollectionIdOnScrollBegin = collection ? std::optional<QString>(collection->id) : std::nullopt;
    collectionRowChildContainerView()->setEnabled(false);
}

void ResultCollectionsComponentViewController::scrollViewDidEndDragging(ScrollModel&, bool willDecelerate)
{
    // A drag let go exactly on a page does not decelerate; it ends here instead.
    if (!willDecelerate) endPageDrag();
}

// A drag that runs on after release is finished here, once the pages have come to rest. Until then
// the row stays disabled.
void ResultCollectionsComponentViewController::scrollViewDidEndDecelerating(ScrollModel&)
{
    endPageDrag();
}

void ResultCollectionsComponentViewController::endPageDrag()
{
    const auto index = currentCollectionIndex();
    if (index) {
        // A copy, because the delegate called below could change the collections and leave a
        // reference pointing nowhere.
        const ImagesCollectionData collection = m_collections.imageCollections().at(*index);
        // A drag that returns to the page it started from leaves the row as it is, scroll position
        // included. Having no id from the start of the drag counts as a change.
        if (!activeCollectionIdOnScrollBegin || *activeCollectionIdOnScrollBegin != collection.id) {
            if (auto* d = delegate.get()) d->didChangeCurrentCollectionTo(*this, *index);
            collectionRowChildViewController->dataSource = collection;
            collectionRowChildViewController->reloadData();
            collectionRowChildViewController->scrollToSelectedImage();
        }
    }
    // Outside the check above, so the row is enabled again even when no page lies under the
    // centre.
    collectionRowChildContainerView()->setEnabled(true);
}

// --- the thumbnail row ------------------------------------------------------------------------

std::optional<Image> ResultCollectionsComponentViewController::imageForPath(const QString& path)
{
    auto* source = dataSource.get();
    return source ? source->imageForPath(*this, path) : std::nullopt;
}

std::optional<qsizetype> ResultCollectionsComponentViewController::currentCollectionById() const
{
    const ImagesCollectionData* current = currentCollection();
    return current ? m_book.indexOfCollection(current->id) : std::nullopt;
}

void ResultCollectionsComponentViewController::selectImage(qsizetype index)
{
    const auto found = currentCollectionById();
    // The row may still show a copy from before a change; an index past its pictures is stale.
    if (!found || !m_book.selectImage(*found, index)) return;
    reloadCollectionRow(m_collections.imageCollections().at(*found));
    // Told last, and only after a valid selection, so the collections, pages and row already hold
    // the new choice when the delegate asks about it.
    if (auto* d = delegate.get()) d->resultCollectionsComponentDidChangeSelectedImage(*this);
}

void ResultCollectionsComponentViewController::requestImageDeletion(qsizetype index)
{
    const ImagesCollectionData* current = currentCollection();
    // Refused before the dialog is made, so the user is not asked about a picture that may not go.
    if (!current || !m_book.canRemove(*current, index)) return;
    // The dialog answers later and passes back only whether to ask again, so the picture it was
    // opened for is remembered here.
    imageIndexHolderForDeletionConfirmation = index;
    if (showDiscardResultImageDialog) {
        auto dialog = Storyboard(QStringLiteral("ResultCollections"))
                          .instantiate<DiscardCollectionResultViewController>(QStringLiteral("DiscardCollectionResultViewController"));
        // Without a dialog the user has not been asked, so nothing is deleted.
        if (!dialog) return;
        dialog->delegate.reset(this);
        dialog->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        present(dialog, true);
        return;
    }
    deleteInCurrentCollection(index);
}

void ResultCollectionsComponentViewController::discardCollectionResult(DiscardCollectionResultViewController&, bool showDialogAgain)
{
    // When this is false, later requests skip the dialog and delete at once.
    showDiscardResultImageDialog = showDialogAgain;
    if (imageIndexHolderForDeletionConfirmation) deleteInCurrentCollection(*imageIndexHolderForDeletionConfirmation);
}

void ResultCollectionsComponentViewController::deleteInCurrentCollection(qsizetype imageIndex)
{
    const auto found = currentCollectionById();
    // Checked again, because the collections may have changed while the dialog was open.
    if (!found || !m_book.canRemove(m_collections.imageCollections().at(*found), imageIndex)) return;
    // Taken before the deletion so that refreshAfterDeletion can tell the two outcomes apart: 3
    // collections before and 2 after means a page has gone, 3 and 3 means only a picture has.
    const qsizetype previousCount = m_collections.imageCollections().size();
    deleteImage(*found, imageIndex);
    refreshAfterDeletion(*found, previousCount);
}

void ResultCollectionsComponentViewController::deleteImage(qsizetype collectionIndex, qsizetype imageIndex)
{
    const auto removed = m_book.removeImage(collectionIndex, imageIndex);
    if (removed == ResultCollectionsBookkeeping::Removed::Nothing) return;
    updatePlaceholderVisibility();
    // The index passed on is the place the collection had before it was removed. The delegate
    // hears of it before refreshAfterDeletion reloads the pages.
    if (removed == ResultCollectionsBookkeeping::Removed::Collection)
        if (auto* d = delegate.get()) d->didRemoveCollectionAt(*this, collectionIndex);
}

void ResultCollectionsComponentViewController::refreshAfterDeletion(qsizetype collectionIndex, qsizetype previousCount)
{
    const auto& collections = m_collections.imageCollections();
    if (collections.size() < previousCount) {
        // The page before the removed one is shown next, or the first if there is none before it:
        // removing collection 2 leads to 1, and removing collection 0 stays at 0.
        const qsizetype target = std::max<qsizetype>(collectionIndex - 1, 0);
        CollectionView* pages = previewPageCollectionView();
        // The pages have to take in the shorter list before the scroll, since target is a place in
        // the new list.
        pages->reloadData();
        if (target < collections.size()) {
            // Not animated, so the target is centred at once and look-ups by the centre agree with
            // the row filled next.
            pages->scrollToItem(IndexPath{0, int(target)}, CollectionView::ScrollPosition::CenteredHorizontally, false);
            reloadCollectionRow(collections.at(target));
        } else {
            reloadCollectionRow(std::nullopt);
        }
        return;
    }
    // No collection has gone, so the page keeps its place and only its content and the row are
    // refreshed.
    if (collectionIndex >= 0 && collectionIndex < collections.size()) reloadCollectionRow(collections.at(collectionIndex));
}

// --- the page cards ---------------------------------------------------------------------------

void ResultCollectionsComponentViewController::previewCellDidTapImage(PreviewResultImageCellCollectionViewCell& cell)
{
    // The page is looked up from the cell at the time of the tap, not from the path stored when
    // the cell was set up.
    const auto path = previewPageCollectionView()->indexPathForCell(&cell);
    // A reported picture does not open a preview.
    if (!path || isNsfw(path)) return;
    const std::optional<Image> image = primaryImage(path);
    if (!image) return;
    if (auto* d = delegate.get()) d->didRequestPreviewWith(*this, *image);
}

void ResultCollectionsComponentViewController::previewCellDidTapLeadingButton(PreviewResultImageCellCollectionViewCell& cell)
{
    const auto request = pageRequest(cell);
    if (!request) return;
    const ImageProvider& provider = request->record;
    // The request may finish after this component is destroyed; the pointer then reads null and
    // the completion does nothing.
    const QPointer<ResultCollectionsComponentViewController> self(this);
    // The provider reference points into the local request, which lasts only for this call. The
    // completion therefore captures copies of the ids.
    request->delegate->didRequestCustomizationOf(
        *this, request->image, provider.isUpscaleApplied, provider.isFacefixApplied, provider.isImageRemixApplied,
        provider.latestCustomization(),
        [self, collectionId = request->collectionId, providerId = provider.id](const std::optional<QString>& newPath,
                                                                              ResultCustomizationType type) {
            // No new path means nothing to record. If the picture was deleted while the request
            // ran, recordCustomization returns false and the pages are not reloaded.
            if (self && newPath && self->m_book.recordCustomization(collectionId, providerId, type, *newPath)) self->reloadPages();
        });
}

void ResultCollectionsComponentViewController::previewCellDidTapFeedback(PreviewResultImageCellCollectionViewCell& cell)
{
    const auto request = pageRequest(cell);
    if (!request) return;
    const QPointer<ResultCollectionsComponentViewController> self(this);
    // Captures the whole record as it stood at the tap, since recordFeedback takes a record where
    // recordCustomization takes only the provider's id.
    auto completion = [self, collectionId = request->collectionId, record = request->record](bool reportedNsfw) {
        if (self && self->m_book.recordFeedback(collectionId, record, reportedNsfw)) self->reloadPages();
    };
    request->delegate->didRequestFeedbackFor(*this, request->image, std::move(completion));
}

std::optional<ResultCollectionsComponentViewController::PageRequest>
ResultCollectionsComponentViewController::pageRequest(PreviewResultImageCellCollectionViewCell& cell)
{
    const auto path = previewPageCollectionView()->indexPathForCell(&cell);
    const ImageDataWrapper* wrapper = m_book.selectedWrapperAt(path);
    if (!wrapper) return std::nullopt;
    const std::optional<Image> image = primaryImage(path);
    auto* d = delegate.get();
    if (!image || !d) return std::nullopt;
    // The picture, id and record are copied, so the request stays valid if the collections change.
    // The collection is not checked for null because the same path has just yielded its selected
    // picture.
    return PageRequest{d, *image, m_book.collectionAt(path)->id, wrapper->imageProvider};
}

// Serves completions, which change a record but add or remove no picture, so no page has to be
// scrolled to.
void ResultCollectionsComponentViewController::reloadPages()
{
    previewPageCollectionView()->reloadData();
    updatePlaceholderVisibility();
}

} // namespace ornivel
