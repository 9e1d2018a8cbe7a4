/*
 * Shows the category names as a single horizontal row and acts as data source and delegate of its
 * own collection view. The owner fills the dataset and calls reloadData, which makes the
 * collection ask back for count, cells and sizes. A tap moves the selection, redraws the row and
 * then tells the delegate.
 */
#include "features/blocks/prompt/GenreCollectionView.h"

#include "features/blocks/prompt/GenreCell.h"
#include "features/blocks/prompt/GenreCollectionDelegate.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "ui/style/Typography.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

GenreCollectionView::GenreCollectionView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("genreView"));
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setMinimumInteritemSpacing(24);
    layout->setMinimumLineSpacing(24);
    layout->setSectionInset(QMarginsF(28, 0, 28, 0));
    m_collection = new CollectionView(std::move(layout), this);
    m_collection->setObjectName(QStringLiteral("genreCollectionView"));
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_collection);
    setFixedHeight(55);
    // A virtual call from a constructor runs this class's version, so an override in a subclass is
    // not reached from here.
    setupCollectionView();
}

GenreCollectionView::~GenreCollectionView() = default;

void GenreCollectionView::setupCollectionView()
{
    m_collection->registerCell<GenreCell>(GenreCell::kReuseIdentifier);
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
}

void GenreCollectionView::reloadData()
{
    m_collection->reloadData();
}

int GenreCollectionView::numberOfItems(CollectionView&, int)
{
    return int(dataset.size());
}

// The value lookup yields an empty name for a position outside the dataset.
CollectionViewCell* GenreCollectionView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<GenreCell>(GenreCell::kReuseIdentifier, path);
    if (cell) cell->configure(dataset.value(path.item), path.item == selectedIndex);
    return cell;
}

std::optional<QSizeF> GenreCollectionView::sizeForItem(CollectionView&, const IndexPath& path)
{
    // The name's width in the strip's face (the system font stands in when it is missing); an
    // unnamed group keeps a small tappable width.
    const QFontMetricsF metrics(Typography::font(FontFace::SemiBold, 17));
    // Rounded up so that a fraction of a pixel does not cut the name: 60.2 gives 61, while an
    // empty name measures 0 and gets 24. The font must match the one GenreCell sets, and 55 is the
    // strip's fixed height.
    return QSizeF(std::max(24.0, std::ceil(metrics.horizontalAdvance(dataset.value(path.item)))), 55);
}

// The index is stored before the reload, since cellForItem compares against it, and the delegate
// is called last, so it already finds the new selection in place. A tap on the chosen category
// goes the same way.
void GenreCollectionView::didSelectItem(CollectionView&, const IndexPath& path)
{
    selectedIndex = path.item;
    reloadData();
    if (delegate) delegate->didSelectGenre(path.item);
}

} // namespace ornivel
