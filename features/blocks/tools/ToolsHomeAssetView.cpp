/*
 * Shows a grid of placeholder tiles that is as tall as its content. The view is both delegate and
 * data source of its own collection view: it supplies the tile count, the cells and their sizes. A
 * change of content size sets the grid's fixed height.
 */
#include "features/blocks/tools/ToolsHomeAssetView.h"

#include "features/blocks/tools/ToolsHomeAssetCell.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"

#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

ToolsHomeAssetView::ToolsHomeAssetView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("assetView"));
    commonInit();
}

void ToolsHomeAssetView::commonInit()
{
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Vertical);
    layout->setMinimumInteritemSpacing(kInteritemSpacing);
    layout->setMinimumLineSpacing(kLineSpacing);
    m_assetCollectionView = new CollectionView(std::move(layout), this);
    m_assetCollectionView->setObjectName(QStringLiteral("assetCollectionView"));
    // The grid is part of its page: it grows with its content and the page scrolls.
    m_assetCollectionView->setScrollEnabled(false);
    // The height constraint follows the content height whenever it changes.
    connect(m_assetCollectionView, &CollectionView::contentSizeChanged, this,
            [this](const QSizeF& size) { m_assetCollectionView->setFixedHeight(int(std::ceil(size.height()))); });
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_assetCollectionView);
    // Comes last because it works on the collection view created above.
    setupCollectionView();
}

void ToolsHomeAssetView::setupCollectionView()
{
    m_assetCollectionView->setDelegate(this);
    m_assetCollectionView->setAllowsSelection(false); // the tiles are decoration, not stops of Tab
    m_assetCollectionView->setDataSource(this);
    // The identifier must be registered before cellForItem dequeues with it.
    m_assetCollectionView->registerCell<ToolsHomeAssetCell>(QString::fromLatin1(ToolsHomeAssetCell::kReuseIdentifier));
}

QSizeF ToolsHomeAssetView::itemSize(double width, double leftInset, double rightInset, double interitemSpacing, int index)
{
    // Two half-width tiles and one gap share the width left after the insets. With width 375, no
    // insets and a gap of 10, 365 * 0.5 = 182.5 is cut to 182, so rounding can't push the pair
    // past the row.
    const int half = int(std::trunc((width - (leftInset + rightInset + interitemSpacing)) * 0.5));
    // The first tile is a banner across the full width and one and a half small tiles high: 375 by
    // 182 + 91 = 273 in that example. The later ones are squares of 182.
    if (index == 0) return QSizeF(std::trunc(width), half + half / 2);
    return QSizeF(half, half);
}

int ToolsHomeAssetView::numberOfItems(CollectionView&, int)
{
    // The field holds the tile count itself, and the section asked about makes no difference.
    return m_dataSouce;
}

CollectionViewCell* ToolsHomeAssetView::cellForItem(CollectionView& view, const IndexPath& path)
{
    return view.dequeueReusableCell(QString::fromLatin1(ToolsHomeAssetCell::kReuseIdentifier), path);
}

std::optional<QSizeF> ToolsHomeAssetView::sizeForItem(CollectionView& view, const IndexPath& path)
{
    // The cast holds because commonInit gives the collection view a FlowLayout; replacing that
    // layout with another type would break it.
    auto& flow = static_cast<FlowLayout&>(view.collectionLayout());
    const QMarginsF inset = flow.sectionInset();
    return itemSize(view.bounds().width(), inset.left(), inset.right(), kInteritemSpacing, path.item);
}

CollectionView* ToolsHomeAssetView::assetCollectionView() const
{
    return m_assetCollectionView;
}

} // namespace ornivel
