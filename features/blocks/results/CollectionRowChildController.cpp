/*
 * Runs the horizontal row of thumbnails for a result screen. The data source supplies the
 * pictures' records, the change flags and the selected index, while the delegate supplies the
 * images and carries out selection and deletion; the row changes neither by itself. After the data
 * changes, reloadData rebuilds the cells and restores the selection, and scrollToSelectedImage
 * brings the selected one to the leading edge. Both collaborators may be absent, and indices are
 * checked against the current records before they are used to read them.
 */
#include "features/blocks/results/CollectionRowChildController.h"

#include "features/blocks/results/CollectionImageCell.h"
#include "features/blocks/results/ResultPictureName.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/lists/ItemDeletion.h"
#include "platform/kit/views/ImageView.h"
#include "ui/style/ViewLayout.h"

#include <algorithm>

namespace ornivel {

CollectionRowChildController::CollectionRowChildController() : ViewController(QStringLiteral("CollectionRowChildController")) {}

void CollectionRowChildController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("collectionRowChildView"));
    m_contentView = new QWidget(root);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    pinSubview(m_contentView, root);
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setSectionInset(QMarginsF(kSideInset, 0, kSideInset, 0));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    m_collectionView = new CollectionView(std::move(layout), m_contentView);
    m_collectionView->setObjectName(QStringLiteral("collectionRowCollectionView"));
    m_collectionView->setBackgroundColor(Color(Qt::transparent));
    pinSubview(m_collectionView, m_contentView);
    setView(root);
}

void CollectionRowChildController::viewDidLoad()
{
    setupCollectionView();
}

// Calling view() first loads the view, since the pointer is set in loadView.
QWidget* CollectionRowChildController::contentView()
{
    view();
    return m_contentView;
}

CollectionView* CollectionRowChildController::collectionRowCollectionView()
{
    view();
    return m_collectionView;
}

void CollectionRowChildController::setupCollectionView()
{
    m_collectionView->setDelegate(this);
    m_collectionView->setDataSource(this);
    m_collectionView->registerCell<CollectionImageCell>(QString::fromLatin1(CollectionImageCell::kReuseIdentifier));
    new ItemDeletion(m_collectionView, [this](const IndexPath& path) { return deletionOf(path.item); });
}

// An empty handler means the item cannot be deleted now. That is the answer with no delegate or
// data source, for an index outside the records, and when the owner counts fewer than 2 pictures.
SwipeAction::Handler CollectionRowChildController::deletionOf(int item)
{
    // What the cross deletes, and only while it shows: the last picture stays.
    auto* owner = delegate.get();
    if (!owner || !dataSource || item < 0 || item >= dataSource->imageWrappers.size() || owner->totalImagesCount() < 2) return {};
    return [this, item](std::function<void(bool)> done) {
        // Looked up again because the handler runs later, when the owner found above may be gone;
        // done(false) then still answers the caller.
        auto* owner = delegate.get();
        if (!owner) return done(false);
        const qsizetype before = owner->totalImagesCount();
        // The cross belongs to the selected thumbnail: another one is selected first, as a click
        // on it would.
        if (dataSource && item != dataSource->selectedIndex) owner->selectImage(item);
        owner->requestImageDeletion(item);
        // Success is read from the count: 3 before and 2 after reports true. If the owner has not
        // removed the picture by the time the request returns, the count is unchanged and the
        // report is false.
        done(owner->totalImagesCount() < before);
    };
}

void CollectionRowChildController::reloadData()
{
    CollectionView* row = collectionRowCollectionView();
    row->reloadData();
    // The selection is taken from the data source after the reload; an index outside the records,
    // such as a negative one, selects nothing.
    if (dataSource && dataSource->selectedIndex >= 0 && dataSource->selectedIndex < dataSource->imageWrappers.size())
        row->selectItem(IndexPath{0, int(dataSource->selectedIndex)}, false);
}

void CollectionRowChildController::scrollToSelectedImage()
{
    if (!dataSource) return;
    const qsizetype selected = dataSource->selectedIndex;
    if (selected < 0 || selected >= dataSource->imageWrappers.size()) return;
    // At the row's leading edge, after the row's own margin (the first picture keeps its margin).
    CollectionView* row = collectionRowCollectionView();
    const auto attributes = row->layoutAttributesForItem(IndexPath{0, int(selected)});
    if (!attributes) return;
    // The furthest the row can scroll: content 900 wide in a viewport of 400 gives 500, so a
    // wanted offset of 620 stops at 500. Content narrower than the viewport gives 0 and the row
    // stays at its start.
    const double widest = std::max(0.0, row->contentSize().width() - row->viewport()->width());
    row->setContentOffset(QPointF(std::clamp(attributes->frame.left() - kSideInset, 0.0, widest), row->contentOffset().y()));
}

int CollectionRowChildController::numberOfItems(CollectionView&, int)
{
    auto* owner = delegate.get();
    // Stored here for cellForItem, so the cross follows the count as of the last time the items
    // were counted. The owner's total decides, not the number of records in this row.
    showCrossFlag = owner && owner->totalImagesCount() > 1;
    return dataSource ? int(dataSource->imageWrappers.size()) : 0;
}

CollectionViewCell* CollectionRowChildController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<CollectionImageCell>(QString::fromLatin1(CollectionImageCell::kReuseIdentifier), path);
    if (!cell) return nullptr;
    cell->delegate.reset(this);
    // An index the records no longer cover still gets a cell, just without content.
    if (!dataSource || path.item < 0 || path.item >= dataSource->imageWrappers.size()) return cell;
    const QString imagePath = dataSource->imageWrappers.at(path.item).imageProvider.processedImagePath;
    // Set before the image lookup, so a thumbnail whose picture cannot be found still has a name
    // for screen readers.
    cell->setAccessibleName(ResultPictureName::of(path.item, dataSource->imageWrappers.size(),
                                                  dataSource->imageWrappers.at(path.item).imageSettingsProvider.prompt()));
    auto* owner = delegate.get();
    const std::optional<Image> image = owner ? owner->imageForPath(imagePath) : std::nullopt;
    if (!image) return cell;
    cell->mainImageView()->setImage(*image);
    std::optional<bool> indicator;
    // A remix wins over a variation when a path carries both flags; with neither, the indicator
    // stays empty and setIndicator hides the icon.
    if (dataSource->imageRemixFlags().value(imagePath)) indicator = true;
    else if (dataSource->variationFlags().value(imagePath)) indicator = false;
    cell->setIndicator(indicator);
    // At most one thumbnail shows the cross: the selected one, and only while more than one
    // picture exists.
    cell->crossButton()->setVisible(showCrossFlag && path.item == dataSource->selectedIndex);
    return cell;
}

std::optional<QSizeF> CollectionRowChildController::sizeForItem(CollectionView& view, const IndexPath&)
{
    const double height = view.viewport()->height();
    // Nearly square, 4 narrower than high: a viewport 100 high gives 96 by 100. The max keeps the
    // width from going negative while the row is less than 4 high.
    return QSizeF(std::max(0.0, height - 4), height);
}

void CollectionRowChildController::didSelectItem(CollectionView&, const IndexPath& path)
{
    if (auto* owner = delegate.get()) owner->selectImage(path.item);
}

void CollectionRowChildController::collectionImageCellDidTapCross(CollectionImageCell& cell)
{
    // The index is looked up at the click, not stored in the cell, because cells are reused for
    // other items; a cell that has no index now is ignored. No selection is needed first, unlike
    // in deletionOf, as the cross is shown on the selected thumbnail.
    const auto path = collectionRowCollectionView()->indexPathForCell(&cell);
    if (!path) return;
    if (auto* owner = delegate.get()) owner->requestImageDeletion(path->item);
}

} // namespace ornivel
