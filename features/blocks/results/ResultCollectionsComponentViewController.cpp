#include "features/blocks/results/ResultCollectionsComponentViewController.h"

#include "features/blocks/results/CollectionRowChildController.h"
#include "features/blocks/results/DiscardCollectionResultViewController.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultPictureName.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/Button.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/ImageAssets.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Storyboard.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/layout/CardPagingLayout.h"
#include "ui/style/ViewLayout.h"
#include "ui/style/ViewPins.h"

#include <algorithm>

namespace ornivel {

namespace {

// Places the pages (as tall as they are wide less the reduction, within the room there is) and,
// below them, the thumbnail row.
class ComponentContentView : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* pages = nullptr;
    QWidget* row = nullptr;

    static double pagesHeight(double width, double height)
    {
        const double wanted = std::max(0.0, width - ResultCollectionsComponentViewController::kPageHeightReduction);
        const double room = height - ResultCollectionsComponentViewController::kRowTopSpacing
                            - ResultCollectionsComponentViewController::kRowHeight;
        return std::max(0.0, std::min(wanted, room));
    }

    QSize sizeHint() const override
    {
        const int width = this->width() > 0 ? this->width() : 390;
        return QSize(width, int(width - ResultCollectionsComponentViewController::kPageHeightReduction
                                + ResultCollectionsComponentViewController::kRowTopSpacing
                                + ResultCollectionsComponentViewController::kRowHeight));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int h = int(pagesHeight(width(), height()));
        if (pages) pages->setGeometry(0, 0, width(), h);
        if (row)
            row->setGeometry(0, h + int(ResultCollectionsComponentViewController::kRowTopSpacing), width(),
                             int(ResultCollectionsComponentViewController::kRowHeight));
    }
};

const char* const kPageCell = PreviewResultImageCellCollectionViewCell::kReuseIdentifier;

} // namespace

ResultCollectionsComponentViewController::ResultCollectionsComponentViewController()
    : ViewController(QStringLiteral("ResultCollectionsComponentViewController"))
{
    collectionRowChildViewController =
        Storyboard(QStringLiteral("ResultCollectionsComponent"))
            .instantiate<CollectionRowChildController>(QStringLiteral("CollectionRowChildController"));
    // Made directly when the storyboards are not registered (a component built on its own).
    if (!collectionRowChildViewController) collectionRowChildViewController = std::make_shared<CollectionRowChildController>();
}

ResultCollectionsComponentViewController::~ResultCollectionsComponentViewController() = default;

void ResultCollectionsComponentViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("resultCollectionsComponentView"));
    auto* content = new ComponentContentView(root);
    content->setObjectName(QStringLiteral("contentView"));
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

QWidget* ResultCollectionsComponentViewController::contentView()
{
    view();
    return m_contentView;
}

CollectionView* ResultCollectionsComponentViewController::previewPageCollectionView()
{
    view();
    return m_pages;
}

ImageView* ResultCollectionsComponentViewController::thumbnailImageView() const
{
    return m_thumbnailImageView;
}

QWidget* ResultCollectionsComponentViewController::collectionRowChildContainerView()
{
    view();
    return m_rowContainer;
}

void ResultCollectionsComponentViewController::setupViews()
{
    view()->setAutoFillBackground(false);
    m_pages->setDelegate(this);
    m_pages->setDataSource(this);
    m_pages->registerCell<PreviewResultImageCellCollectionViewCell>(QString::fromLatin1(kPageCell));

    collectionRowChildViewController->delegate.reset(this);
    embedChild(*this, collectionRowChildViewController, m_rowContainer);

    m_thumbnailImageView = new ImageView(m_contentView);
    m_thumbnailImageView->setObjectName(QStringLiteral("thumbnailImageView"));
    m_thumbnailImageView->setCornerRadius(kPlaceholderCornerRadius);
    m_thumbnailImageView->setContentMode(ContentMode::ScaleAspectFill);
    updateThumbnailPlaceholder();
    ViewPins& pins = ViewPins::of(m_thumbnailImageView);
    pins.pin(PinAttribute::Leading, kPlaceholderSideInset, m_pages);
    pins.pin(PinAttribute::Trailing, -kPlaceholderSideInset, m_pages);
    pins.pin(PinAttribute::Top, kPlaceholderTopOffset, m_pages);
    pins.pin(PinAttribute::Bottom, kPlaceholderBottomOffset, m_pages);
    m_thumbnailImageView->show();
    m_thumbnailImageView->raise();
    updatePlaceholderVisibility();
}

void ResultCollectionsComponentViewController::updateThumbnailPlaceholder()
{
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
    schedulePlaceholderCheck();
    return m_collections;
}

void ResultCollectionsComponentViewController::schedulePlaceholderCheck()
{
    if (m_placeholderCheckPending) return;
    m_placeholderCheckPending = true;
    MainQueue::async(this, [this] {
        m_placeholderCheckPending = false;
        updatePlaceholderVisibility();
    });
}

void ResultCollectionsComponentViewController::updatePlaceholderVisibility()
{
    const bool hasImages = m_collections.totalImagesCount() > 0;
    if (m_thumbnailImageView) m_thumbnailImageView->setVisible(!hasImages);
}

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
    if (!path || path->section != 0 || path->item < 0 || path->item >= m_collections.imageCollections().size())
        return std::nullopt;
    return path->item;
}

const ImagesCollectionData* ResultCollectionsComponentViewController::currentCollection() const
{
    const auto index = currentCollectionIndex();
    return index ? &m_collections.imageCollections().at(*index) : nullptr;
}

std::optional<qsizetype> ResultCollectionsComponentViewController::indexOfCollection(const QString& id) const
{
    const auto& collections = m_collections.imageCollections();
    for (qsizetype i = 0; i < collections.size(); ++i)
        if (collections.at(i).id == id) return i;
    return std::nullopt;
}

const ImagesCollectionData* ResultCollectionsComponentViewController::collectionAt(const std::optional<IndexPath>& path) const
{
    if (!path || path->item < 0 || path->item >= m_collections.imageCollections().size()) return nullptr;
    return &m_collections.imageCollections().at(path->item);
}

const ImageDataWrapper* ResultCollectionsComponentViewController::selectedWrapperAt(const std::optional<IndexPath>& path) const
{
    const ImagesCollectionData* collection = collectionAt(path);
    if (!collection || collection->selectedIndex < 0 || collection->selectedIndex >= collection->imageWrappers.size())
        return nullptr;
    return &collection->imageWrappers.at(collection->selectedIndex);
}

void ResultCollectionsComponentViewController::reloadCollectionRow(const ImagesCollectionData& collection)
{
    reloadCollectionRow(std::optional<ImagesCollectionData>(collection));
}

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
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& collections) {
        ImagesCollectionData& collection = collections[*index];
        collection.imageWrappers.prepend(wrapper);
        collection.selectedIndex = 0;
    });
    reloadCollectionRow(m_collections.imageCollections().at(*index));
    collectionRowChildViewController->scrollToSelectedImage();
}

void ResultCollectionsComponentViewController::scrollPreviewToFirstPage(bool animated)
{
    CollectionView* pages = previewPageCollectionView();
    if (pages->numberOfItems(0) == 0) return;
    pages->scrollToItem(IndexPath{0, 0}, CollectionView::ScrollPosition::Left, animated);
}

bool ResultCollectionsComponentViewController::selectedImageIsNsfw() const
{
    const auto index = currentCollectionIndex();
    const ImageDataWrapper* wrapper = index ? selectedWrapperAt(IndexPath{0, int(*index)}) : nullptr;
    return wrapper && wrapper->imageProvider.nsfwRecords.value(wrapper->imageProvider.processedImagePath);
}

std::optional<Image> ResultCollectionsComponentViewController::selectedImage()
{
    const auto index = currentCollectionIndex();
    return index ? primaryImage(IndexPath{0, int(*index)}) : std::nullopt;
}

std::optional<ImageSettingsProvidable> ResultCollectionsComponentViewController::selectedImageSettingsProvider() const
{
    const auto index = currentCollectionIndex();
    const ImageDataWrapper* wrapper = index ? selectedWrapperAt(IndexPath{0, int(*index)}) : nullptr;
    if (!wrapper) return std::nullopt;
    return wrapper->imageSettingsProvider;
}

std::optional<VariationData> ResultCollectionsComponentViewController::selectedImageVariationData() const
{
    const auto index = currentCollectionIndex();
    const ImageDataWrapper* wrapper = index ? selectedWrapperAt(IndexPath{0, int(*index)}) : nullptr;
    return wrapper ? wrapper->imageProvider.variationData : std::nullopt;
}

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
    const QList<QString> paths = collection->processedImagePaths();
    QPointer<ResultCollectionsComponentViewController> self(this);
    return PreviewPictures(paths.size(), [self, paths](qsizetype i) -> std::optional<Image> {
        ResultCollectionsComponentViewController* component = self.data();
        auto* source = component ? component->dataSource.get() : nullptr;
        return source ? source->imageForPath(*component, paths.at(i)) : std::nullopt;
    });
}

QList<Image> ResultCollectionsComponentViewController::allCollectionImages()
{
    QList<QString> paths;
    for (const ImagesCollectionData& collection : m_collections.imageCollections()) paths << collection.processedImagePaths();
    auto* source = dataSource.get();
    if (!source) return {};
    return source->imagesForPaths(*this, paths).value_or(QList<Image>());
}

void ResultCollectionsComponentViewController::resetSelectedImageCustomization()
{
    const auto index = currentCollectionIndex();
    if (!index) return;
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& collections) {
        ImagesCollectionData& collection = collections[*index];
        if (collection.selectedIndex >= 0 && collection.selectedIndex < collection.imageWrappers.size())
            collection.imageWrappers[collection.selectedIndex].imageProvider.revertLatestCustomization();
    });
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

void ResultCollectionsComponentViewController::configurePreviewCell(PreviewResultImageCellCollectionViewCell& cell,
                                                                    const IndexPath& path)
{
    cell.delegate.reset(this);
    cell.currentIndexPath = path;
    const ImagesCollectionData* shown = collectionAt(path);
    const bool inRange = shown && shown->selectedIndex >= 0 && shown->selectedIndex < shown->imageWrappers.size();
    const QString prompt = inRange ? shown->imageWrappers.at(shown->selectedIndex).imageSettingsProvider.prompt() : QString();
    // The page shows its collection's selected picture: named by that picture's place among all
    // the results, which grows as more come into any collection.
    qsizetype place = 0;
    for (qsizetype i = 0; i < path.item && i < m_collections.imageCollections().size(); ++i)
        place += m_collections.imageCollections().at(i).imageWrappers.size();
    if (inRange) place += shown->selectedIndex;
    const QString name = ResultPictureName::of(place, m_collections.totalImagesCount(), prompt);
    cell.setAccessibleName(name);
    ResultsImageComponentView* card = cell.previewImageResultComponentView();
    // The picture is the page's one stop, however much of the page its shape fills: what it
    // opens, then which picture it is.
    card->primaryImageView()->setAccessibleDescription(name);
    Accessibility::setFramedControl(&cell, card->primaryImageView());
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
    const ImageDataWrapper* wrapper = selectedWrapperAt(path);
    if (!wrapper) return std::nullopt;
    std::optional<Image> original = wrapper->imageSettingsProvider.originalImage();
    if (original && original->isNull()) return std::nullopt;
    return original;
}

std::optional<Image> ResultCollectionsComponentViewController::primaryImage(const std::optional<IndexPath>& path)
{
    const ImageDataWrapper* wrapper = selectedWrapperAt(path);
    auto* source = dataSource.get();
    if (!wrapper || !source) return std::nullopt;
    return source->imageForPath(*this, wrapper->imageProvider.processedImagePath);
}

bool ResultCollectionsComponentViewController::isNsfw(const std::optional<IndexPath>& path)
{
    const ImageDataWrapper* wrapper = selectedWrapperAt(path);
    return wrapper && wrapper->imageProvider.nsfwRecords.value(wrapper->imageProvider.processedImagePath);
}

bool ResultCollectionsComponentViewController::hasFeedback(const std::optional<IndexPath>& path)
{
    const ImageDataWrapper* wrapper = selectedWrapperAt(path);
    return wrapper && wrapper->imageProvider.feedbackRecords.value(wrapper->imageProvider.processedImagePath);
}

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

void ResultCollectionsComponentViewController::scrollViewDidEndDecelerating(ScrollModel&)
{
    endPageDrag();
}

void ResultCollectionsComponentViewController::endPageDrag()
{
    const auto index = currentCollectionIndex();
    if (index) {
        const ImagesCollectionData collection = m_collections.imageCollections().at(*index);
        if (!activeCollectionIdOnScrollBegin || *activeCollectionIdOnScrollBegin != collection.id) {
            if (auto* d = delegate.get()) d->didChangeCurrentCollectionTo(*this, *index);
            collectionRowChildViewController->dataSource = collection;
            collectionRowChildViewController->reloadData();
            collectionRowChildViewController->scrollToSelectedImage();
        }
    }
    collectionRowChildContainerView()->setEnabled(true);
}

// --- the thumbnail row ------------------------------------------------------------------------

std::optional<Image> ResultCollectionsComponentViewController::imageForPath(const QString& path)
{
    auto* source = dataSource.get();
    return source ? source->imageForPath(*this, path) : std::nullopt;
}

void ResultCollectionsComponentViewController::selectImage(qsizetype index)
{
    const ImagesCollectionData* current = currentCollection();
    if (!current) return;
    const auto found = indexOfCollection(current->id);
    if (!found) return;
    // The row may still show a copy from before a change; an index past its pictures is stale.
    if (index < 0 || index >= m_collections.imageCollections().at(*found).imageWrappers.size()) return;
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& collections) { collections[*found].selectedIndex = index; });
    reloadCollectionRow(m_collections.imageCollections().at(*found));
    if (auto* d = delegate.get()) d->resultCollectionsComponentDidChangeSelectedImage(*this);
}

void ResultCollectionsComponentViewController::requestImageDeletion(qsizetype index)
{
    const ImagesCollectionData* current = currentCollection();
    if (!current || index < 0 || index >= current->imageWrappers.size()) return;
    // The last picture stays: the row hides its cross, and a stale cross must not empty the screen.
    if (m_collections.totalImagesCount() < 2) return;
    imageIndexHolderForDeletionConfirmation = index;
    if (showDiscardResultImageDialog) {
        auto dialog = Storyboard(QStringLiteral("ResultCollections"))
                          .instantiate<DiscardCollectionResultViewController>(QStringLiteral("DiscardCollectionResultViewController"));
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
    showDiscardResultImageDialog = showDialogAgain;
    if (imageIndexHolderForDeletionConfirmation) deleteInCurrentCollection(*imageIndexHolderForDeletionConfirmation);
}

void ResultCollectionsComponentViewController::deleteInCurrentCollection(qsizetype imageIndex)
{
    const ImagesCollectionData* current = currentCollection();
    if (!current) return;
    const auto found = indexOfCollection(current->id);
    if (!found || imageIndex < 0 || imageIndex >= m_collections.imageCollections().at(*found).imageWrappers.size()) return;
    if (m_collections.totalImagesCount() < 2) return;
    const qsizetype previousCount = m_collections.imageCollections().size();
    deleteImage(*found, imageIndex);
    refreshAfterDeletion(*found, previousCount);
}

void ResultCollectionsComponentViewController::deleteImage(qsizetype collectionIndex, qsizetype imageIndex)
{
    if (collectionIndex < 0 || collectionIndex >= m_collections.imageCollections().size()) return;
    const ImagesCollectionData& collection = m_collections.imageCollections().at(collectionIndex);
    if (imageIndex < 0 || imageIndex >= collection.imageWrappers.size()) return;
    if (collection.imageWrappers.size() < 2) {
        m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& collections) { collections.removeAt(collectionIndex); });
        updatePlaceholderVisibility();
        if (auto* d = delegate.get()) d->didRemoveCollectionAt(*this, collectionIndex);
        return;
    }
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& collections) {
        ImagesCollectionData& changed = collections[collectionIndex];
        if (changed.selectedIndex != 0) changed.selectedIndex -= 1;
        changed.imageWrappers.removeAt(imageIndex);
    });
    updatePlaceholderVisibility();
}

void ResultCollectionsComponentViewController::refreshAfterDeletion(qsizetype collectionIndex, qsizetype previousCount)
{
    const auto& collections = m_collections.imageCollections();
    if (collections.size() < previousCount) {
        const qsizetype target = std::max<qsizetype>(collectionIndex - 1, 0);
        CollectionView* pages = previewPageCollectionView();
        pages->reloadData();
        if (target < collections.size()) {
            pages->scrollToItem(IndexPath{0, int(target)}, CollectionView::ScrollPosition::CenteredHorizontally, false);
            reloadCollectionRow(collections.at(target));
        } else {
            reloadCollectionRow(std::nullopt);
        }
        return;
    }
    if (collectionIndex >= 0 && collectionIndex < collections.size()) reloadCollectionRow(collections.at(collectionIndex));
}

// --- the page cards ---------------------------------------------------------------------------

void ResultCollectionsComponentViewController::previewCellDidTapImage(PreviewResultImageCellCollectionViewCell& cell)
{
    const auto path = previewPageCollectionView()->indexPathForCell(&cell);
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
    const QPointer<ResultCollectionsComponentViewController> self(this);
    request->delegate->didRequestCustomizationOf(
        *this, request->image, provider.isUpscaleApplied, provider.isFacefixApplied, provider.isImageRemixApplied,
        provider.latestCustomization(),
        [self, collectionId = request->collectionId, providerId = provider.id](const std::optional<QString>& newPath,
                                                                              ResultCustomizationType type) {
            if (!self || !newPath) return;
            self->changeImageRecord(collectionId, providerId,
                                    [&](ImageProvider& record) { record.applyCustomization(type, *newPath); });
        });
}

void ResultCollectionsComponentViewController::previewCellDidTapFeedback(PreviewResultImageCellCollectionViewCell& cell)
{
    const auto request = pageRequest(cell);
    if (!request) return;
    const QPointer<ResultCollectionsComponentViewController> self(this);
    auto completion = [self, collectionId = request->collectionId, record = request->record](bool reportedNsfw) {
        if (!self) return;
        self->changeImageRecord(collectionId, record.id, [&](ImageProvider& changed) {
            changed.feedbackRecords.insert(record.processedImagePath, true);
            if (reportedNsfw) changed.nsfwRecords.insert(record.processedImagePath, true);
        });
    };
    request->delegate->didRequestFeedbackFor(*this, request->image, std::move(completion));
}

std::optional<ResultCollectionsComponentViewController::PageRequest>
ResultCollectionsComponentViewController::pageRequest(PreviewResultImageCellCollectionViewCell& cell)
{
    const auto path = previewPageCollectionView()->indexPathForCell(&cell);
    const ImageDataWrapper* wrapper = selectedWrapperAt(path);
    if (!wrapper) return std::nullopt;
    const std::optional<Image> image = primaryImage(path);
    auto* d = delegate.get();
    if (!image || !d) return std::nullopt;
    return PageRequest{d, *image, collectionAt(path)->id, wrapper->imageProvider};
}

// Completions find their picture again by identity: the collections may have changed while the
// request ran, and a row number would then point at another picture. One that has gone is left.
void ResultCollectionsComponentViewController::changeImageRecord(const QString& collectionId, const QString& providerId,
                                                                 const std::function<void(ImageProvider&)>& change)
{
    const auto found = indexOfCollection(collectionId);
    if (!found) return;
    bool changed = false;
    m_collections.modifyImageCollections([&](QList<ImagesCollectionData>& collections) {
        for (ImageDataWrapper& wrapper : collections[*found].imageWrappers) {
            if (wrapper.imageProvider.id != providerId) continue;
            change(wrapper.imageProvider);
            changed = true;
            break;
        }
    });
    if (!changed) return;
    previewPageCollectionView()->reloadData();
    updatePlaceholderVisibility();
}

} // namespace ornivel
