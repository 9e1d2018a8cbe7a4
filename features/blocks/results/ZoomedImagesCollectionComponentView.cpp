/*
 * Pages sideways through collectionImages, one picture to a viewport-sized cell, and keeps
 * visibleImageIndex and the delegate in step with the page on show. When a page leaves,
 * didEndDisplayingCell queues checkVisiblePage, which stores the new index, tells the delegate and
 * prepares the pictures around it. setVisibleImageIndex works the other way: it stores the index
 * and then scrolls to it. Both paths go through the main queue, so their effect comes after the
 * call returns.
 */
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"

#include "features/blocks/results/ResultPictureName.h"
#include "features/blocks/results/ZoomedImageCollectionViewCell.h"
#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/ZoomableImageView.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

ZoomedImagesCollectionComponentView::ZoomedImagesCollectionComponentView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("zoomedImagesCollectionComponentView"));
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    // Pages must lie exactly one viewport width apart for paging to stop on them; a gap would push
    // each later page further out of line.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    m_collectionView = new CollectionView(std::move(layout), this);
    m_collectionView->setObjectName(QStringLiteral("zoomedImagesCollectionView"));
    m_collectionView->setBackgroundColor(Color(Qt::transparent));
    m_collectionView->setPagingEnabled(true);
    pinSubview(m_collectionView, this);
    setupCollectionView();
}

CollectionView* ZoomedImagesCollectionComponentView::zoomedImagesCollectionView() const
{
    return m_collectionView;
}

void ZoomedImagesCollectionComponentView::setupCollectionView()
{
    m_collectionView->setDelegate(this);
    m_collectionView->setDataSource(this);
    m_collectionView->registerCell<ZoomedImageCollectionViewCell>(QString::fromLatin1(ZoomedImageCollectionViewCell::kReuseIdentifier));
}

void ZoomedImagesCollectionComponentView::reloadImages()
{
    MainQueue::async(this, [this] {
        if (m_collectionView) m_collectionView->reloadData();
    });
}

void ZoomedImagesCollectionComponentView::setVisibleImageIndex(int index, bool animated)
{
    MainQueue::async(this, [this, index, animated] {
        // Stored before the scroll, so when checkVisiblePage finds this page on show it sees no
        // change and does not report the caller's own move back.
        visibleImageIndex = index;
        scrollTo(index, animated);
        prepareNeighbours(index);
    });
}

void ZoomedImagesCollectionComponentView::scrollTo(std::optional<int> index, bool animated)
{
    // Valid indexes run from 0 to the size less one, so an empty collection accepts none. An
    // absent or outside index is logged and the pager stays where it is.
    if (!index || *index < 0 || *index >= collectionImages.size()) {
        Diagnostics::log(QStringLiteral("scrollTo(index:animated:)"), QStringLiteral("invalid index to scroll to"));
        return;
    }
    m_collectionView->scrollToItem(IndexPath{0, *index}, CollectionView::ScrollPosition::CenteredHorizontally, animated);
}

int ZoomedImagesCollectionComponentView::numberOfItems(CollectionView&, int)
{
    return int(collectionImages.size());
}

CollectionViewCell* ZoomedImagesCollectionComponentView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<ZoomedImageCollectionViewCell>(
        QString::fromLatin1(ZoomedImageCollectionViewCell::kReuseIdentifier), path);
    // A row outside the collection still returns its cell, but without setting a picture or a
    // name.
    if (cell && path.item >= 0 && path.item < collectionImages.size()) {
        cell->zoomedImageView()->setImage(collectionImages.at(path.item));
        Accessibility::setRole(cell, Accessibility::Role::Image);
        cell->setAccessibleName(ResultPictureName::of(path.item, collectionImages.size(), {}));
    }
    return cell;
}

std::optional<QSizeF> ZoomedImagesCollectionComponentView::sizeForItem(CollectionView& view, const IndexPath&)
{
    return QSizeF(view.viewport()->size());
}

// Zoom is reset whenever a page is about to show, so one left enlarged does not come back that
// way.
void ZoomedImagesCollectionComponentView::willDisplayCell(CollectionView&, CollectionViewCell& cell, const IndexPath&)
{
    if (auto* page = qobject_cast<ZoomedImageCollectionViewCell*>(&cell)) page->zoomedImageView()->resetZoom();
}

void ZoomedImagesCollectionComponentView::didEndDisplayingCell(CollectionView&, CollectionViewCell&, const IndexPath&)
{
    // Once the pass that let the page go has put the next one in: a turn by a whole page at once
    // (an arrow key) lets the old page go before the new one is in.
    MainQueue::async(this, [this] { checkVisiblePage(); });
}

void ZoomedImagesCollectionComponentView::checkVisiblePage()
{
    const QList<IndexPath> visible = m_collectionView->indexPathsForVisibleItems();
    // With no page on show, or no index set yet, there is nothing to compare and the delegate is
    // not told.
    if (visible.isEmpty() || !visibleImageIndex) return;
    const int row = visible.first().item;
    // More than one cell may leave during a turn, each queuing a check; those that find the row
    // already stored stop here, so a change is reported once.
    if (row == *visibleImageIndex) return;
    // The new index is stored before the delegate is called, so a handler that reads it gets the
    // page being reported.
    visibleImageIndex = row;
    if (auto* owner = delegate.get()) owner->visibleImageIndexDidChange(row);
    prepareNeighbours(row);
}

void ZoomedImagesCollectionComponentView::prepareNeighbours(int index)
{
    // After the page settles, not while it moves: the next turn either way finds its picture.
    MainQueue::async(this, [this, index] {
        // The index may have changed before this runs. After quick turns from 2 to 3 to 4, the
        // request for 3 is dropped if 4 is already stored, and only the pictures around 4 are
        // prepared.
        if (visibleImageIndex == index) collectionImages.prepareAround(index);
    });
}

} // namespace ornivel
