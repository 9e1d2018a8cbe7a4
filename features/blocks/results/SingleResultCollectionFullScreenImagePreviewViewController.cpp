/*
 * Shows a collection of pictures full screen, with a zoomable pager above a strip of thumbnails.
 * dataProvider holds the selection that both follow: a tap on the strip updates it and moves the
 * pager, while a page turn arrives in visibleImageIndexDidChange, updates it and scrolls the
 * strip. The strip counts pictures and the pager counts flattened pages, variations included, so
 * an index must be translated through the provider before it passes from one to the other.
 * dataProvider must be filled before the view loads, because setupViews takes the pager's pages
 * from it then.
 */
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"

#include "features/blocks/results/FullScreenViewerFrame.h"
#include "features/blocks/results/PaddedResultsImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultPictureName.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"

#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

namespace {

const QString kThumbnailCell = QString::fromLatin1(PaddedResultsImageCellCollectionViewCell::kReuseIdentifier);

// The pager's pictures: the pages as given when each holds its picture, else read as they show.
PreviewPictures pagePictures(const FullScreenPreviewCollectionDataProvider& provider)
{
    const QList<FlatMappedPreviewImageData>& flat = provider.flatVariationsImagesCombined;
    // Pictures already held in memory are gathered from the pages directly, with nothing left to
    // read later.
    if (!provider.collectionImages.decodesOnDemand()) {
        QList<Image> pages;
        pages.reserve(flat.size());
        for (const FlatMappedPreviewImageData& page : flat) pages.append(page.image);
        return PreviewPictures(std::move(pages));
    }
    // With as many pages as pictures the collection serves as it is. With variations, say 4
    // pictures over 10 pages, a list of 10 is made instead, and its entries are read through the
    // callback.
    if (flat.size() == provider.collectionImages.size()) return provider.collectionImages;
    // The provider is captured by value, since the callback outlives the reference passed in. A
    // null image is turned into nullopt, so a page that cannot be read counts as having no
    // picture.
    return PreviewPictures(flat.size(), [provider](qsizetype page) -> std::optional<Image> {
        const Image image = provider.pageImage(int(page));
        return image.isNull() ? std::nullopt : std::optional<Image>(image);
    });
}

} // namespace

SingleResultCollectionFullScreenImagePreviewViewController::SingleResultCollectionFullScreenImagePreviewViewController()
    : ViewController(QString::fromLatin1(kIdentifier))
{
}

SingleResultCollectionFullScreenImagePreviewViewController::~SingleResultCollectionFullScreenImagePreviewViewController()
{
    // Reported from the destructor, so it is sent however the screen came to close. The reference
    // is good only during the call and must not be kept by the receiver.
    if (auto* owner = delegate.get()) owner->previewWillClose(*this, dataProvider.selectedImageIndex);
}

FullScreenPreviewCollectionDataProvider SingleResultCollectionFullScreenImagePreviewViewController::makeDataProvider(
    const PreviewPictures& images, int selectedImageIndex)
{
    FullScreenPreviewCollectionDataProvider provider;
    provider.collectionImages = images;
    provider.selectedImageIndex = selectedImageIndex;
    // Flattening comes last, once the pictures are in place.
    provider.flattenVariations();
    return provider;
}

// Returns true only after the preview has been pushed; on false the navigation stack is unchanged.
// With 3 pictures the accepted selections are 0, 1 and 2.
bool SingleResultCollectionFullScreenImagePreviewViewController::open(NavigationController* navigation, const PreviewPictures& images,
                                                                       int selectedImageIndex)
{
    // An empty collection or a selection outside it would leave the pager with no page to stand on.
    if (!navigation || images.isEmpty() || selectedImageIndex < 0 || selectedImageIndex >= images.size()) return false;
    auto preview = Storyboard(QString::fromLatin1(kStoryboard))
                       .instantiate<SingleResultCollectionFullScreenImagePreviewViewController>(QString::fromLatin1(kIdentifier));
    if (!preview) return false;
    preview->dataProvider = makeDataProvider(images, selectedImageIndex);
    navigation->pushViewController(preview, true);
    return true;
}

void SingleResultCollectionFullScreenImagePreviewViewController::loadView()
{
    const FullScreenViewerFrame frame = FullScreenViewerFrame::make(QStringLiteral("singleResultCollectionFullScreenImagePreviewView"));
    QWidget* root = frame.root;
    QVBoxLayout* layout = frame.layout;
    m_closeButton = frame.closeButton;
    connect(m_closeButton, &Button::clicked, this, [this] { closeBtn(); });

    m_pager = new ZoomedImagesCollectionComponentView(root);
    layout->addWidget(m_pager, 1);

    auto strip = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    strip->setSectionInset(QMarginsF(kStripSideInset, 0, kStripSideInset, 0));
    strip->setMinimumLineSpacing(kStripSpacing);
    strip->setMinimumInteritemSpacing(kStripSpacing);
    m_strip = new CollectionView(std::move(strip), root);
    m_strip->setObjectName(QStringLiteral("resultsCollectionView"));
    m_strip->setBackgroundColor(Color(Qt::transparent));
    m_strip->setFixedHeight(int(kStripHeight));
    layout->addWidget(m_strip);
    setView(root);
}

void SingleResultCollectionFullScreenImagePreviewViewController::viewDidLoad()
{
    setupViews();
}

CollectionView* SingleResultCollectionFullScreenImagePreviewViewController::resultsCollectionView()
{
    // Called for its side effect: loading the view creates the strip. The two accessors below do
    // the same for their widgets.
    view();
    return m_strip;
}

ZoomedImagesCollectionComponentView* SingleResultCollectionFullScreenImagePreviewViewController::zoomedImagesCollectionComponentView()
{
    view();
    return m_pager;
}

Button* SingleResultCollectionFullScreenImagePreviewViewController::closeButton()
{
    view();
    return m_closeButton;
}

void SingleResultCollectionFullScreenImagePreviewViewController::setupViews()
{
    m_strip->setDelegate(this);
    m_strip->setDataSource(this);
    m_strip->registerCell<PaddedResultsImageCellCollectionViewCell>(kThumbnailCell);

    m_pager->delegate.reset(this);
    // The pages go in and are loaded before the pager is sent to one of them; an empty pager would
    // have no page to show.
    m_pager->collectionImages = pagePictures(dataProvider);
    m_pager->reloadImages();
    // Set before the pager moves, so that a report of the opening page is not announced as a page
    // turn.
    m_readPage = dataProvider.selectedFlatIndex();
    m_pager->setVisibleImageIndex(dataProvider.selectedFlatIndex(), false);
    scrollStripToSelection();
}

void SingleResultCollectionFullScreenImagePreviewViewController::scrollStripToSelection()
{
    const int selected = dataProvider.selectedImageIndex;
    // The position is a picture index, not a page index. An empty collection or a selection
    // outside it leaves the strip where it is.
    if (selected < 0 || selected >= dataProvider.collectionImages.size()) return;
    m_strip->scrollToItem(IndexPath{0, selected}, CollectionView::ScrollPosition::Left, true);
}

void SingleResultCollectionFullScreenImagePreviewViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void SingleResultCollectionFullScreenImagePreviewViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // The bar is shown again whatever its state was before, so a screen that wants it hidden has
    // to hide it in its own viewWillAppear.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

bool SingleResultCollectionFullScreenImagePreviewViewController::handleBackKey()
{
    // While the screen is already closing the key is still reported as handled, so a quick second
    // press neither pops again nor reaches another handler.
    if (!isBeingDismissed()) closeBtn();
    return true;
}

void SingleResultCollectionFullScreenImagePreviewViewController::closeBtn()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

int SingleResultCollectionFullScreenImagePreviewViewController::numberOfItems(CollectionView&, int)
{
    return int(dataProvider.collectionImages.size());
}

CollectionViewCell* SingleResultCollectionFullScreenImagePreviewViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<PaddedResultsImageCellCollectionViewCell>(kThumbnailCell, path);
    if (!cell) return nullptr;
    cell->setBackgroundColor(Color(Qt::transparent));
    cell->cellImageView()->setCornerRadius(kThumbnailCornerRadius);
    if (path.item >= 0 && path.item < dataProvider.collectionImages.size()) {
        // The side is asked for in device pixels, rounded up, to stay sharp on dense displays: a
        // viewport height of 75 at a ratio of 1.5 gives 113.
        const int side = int(std::ceil(view.viewport()->height() * view.devicePixelRatioF()));
        cell->cellImageView()->setImage(dataProvider.collectionImages.thumbnail(path.item, side));
    }
    // Set for selected and unselected cells alike, because a reused cell still carries the state
    // of the picture it showed before.
    cell->selectedTickMarkView()->setVisible(path.item == dataProvider.selectedImageIndex);
    Accessibility::setRole(cell, Accessibility::Role::Image);
    Accessibility::setSelected(cell, path.item == dataProvider.selectedImageIndex);
    cell->setAccessibleName(ResultPictureName::of(path.item, dataProvider.collectionImages.size(), {}));
    return cell;
}

std::optional<QSizeF> SingleResultCollectionFullScreenImagePreviewViewController::sizeForItem(CollectionView& view, const IndexPath&)
{
    const double height = view.viewport()->height();
    // Cells are 4 narrower than they are high, so a height of 80 gives 76 x 80. The max keeps the
    // width from going negative while the strip has little or no height.
    return QSizeF(std::max(0.0, height - 4), height);
}

void SingleResultCollectionFullScreenImagePreviewViewController::didSelectItem(CollectionView& view, const IndexPath& path)
{
    if (!qobject_cast<PaddedResultsImageCellCollectionViewCell*>(view.cellForItem(path))) return;
    // A tap on the selected picture changes nothing, so the pager stays on the variation it is
    // showing.
    if (path.item == dataProvider.selectedImageIndex) return;
    // The strip knows pictures but not variations, so none is named; selectedFlatIndex then tells
    // which page to show.
    dataProvider.updateSelection(path.item, std::nullopt);
    // Reloading runs cellForItem again, which moves the tick mark and the accessibility state to
    // the new selection.
    m_strip->reloadData();
    m_pager->setVisibleImageIndex(dataProvider.selectedFlatIndex(), false);
}

void SingleResultCollectionFullScreenImagePreviewViewController::visibleImageIndexDidChange(int index)
{
    if (index < 0 || index >= dataProvider.flatVariationsImagesCombined.size()) return;
    const FlatMappedPreviewImageData& page = dataProvider.flatVariationsImagesCombined.at(index);
    // Translates the page into its picture and variation. Turning between two variations of one
    // picture keeps the same picture index, so the tick mark stays where it is.
    dataProvider.updateSelection(page.imageIndex, page.imageVariationIndex);
    m_strip->reloadData();
    scrollStripToSelection();
    // The page the preview opens on is read with the screen; each turn to another, as it comes.
    if (m_readPage >= 0 && index != m_readPage && isViewLoaded() && view()->isVisible())
        Accessibility::announceText(view(), ResultPictureName::of(index, dataProvider.flatVariationsImagesCombined.size(), {}));
    // Recorded even when nothing was announced, so a repeated report of the same page is not read
    // out later.
    m_readPage = index;
}

} // namespace ornivel
