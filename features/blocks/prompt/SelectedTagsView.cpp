/*
 * Shows a list of keywords as a horizontal row of chips, or a hint in its place when the list is
 * empty. The owner fills dataset and calls reloadTags(); the collection then asks back for the
 * count, the sizes and the cells. A tapped cross travels from the cell through didTapRemove() to
 * the row's own delegate, which decides what happens to the list.
 */
#include "features/blocks/prompt/SelectedTagsView.h"

#include "features/blocks/prompt/SelectedTagViewDelegate.h"
#include "features/blocks/prompt/SelectedTagsCell.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

SelectedTagsView::SelectedTagsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("selectedTagView"));
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    m_helpingLabel = new Label(localized(QStringLiteral("Keywords you choose show here")), this);
    m_helpingLabel->setObjectName(QStringLiteral("helpingLabel"));
    m_helpingLabel->setFont(Typography::font(FontFace::Medium, 14));
    m_helpingLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant2()));
    m_helpingLabel->setContentsMargins(20, 0, 20, 0);
    pin->addWidget(m_helpingLabel);
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setSectionInset(QMarginsF(20, 0, 20, 0));
    // Along a horizontal row the line spacing is the gap between chips.
    layout->setMinimumLineSpacing(3);
    layout->setMinimumInteritemSpacing(8);
    m_collection = new CollectionView(std::move(layout), this);
    m_collection->setObjectName(QStringLiteral("tagsCollectionView"));
    pin->addWidget(m_collection);
    // Higher than the 36 of a chip, and fixed so that the row does not jump when hint and chips
    // change places.
    setFixedHeight(44);
    // The cell class and the data source have to be in place before the first reload asks for
    // them.
    setupCollectionView();
    reloadTags();
}

SelectedTagsView::~SelectedTagsView() = default;

// Runs from the constructor, where a subclass's override is not reached yet.
void SelectedTagsView::setupCollectionView()
{
    m_collection->registerCell<SelectedTagsCell>(SelectedTagsCell::kReuseIdentifier);
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
}

// Nothing watches dataset, so this has to follow each change to it.
void SelectedTagsView::reloadTags()
{
    m_collection->setVisible(!dataset.isEmpty());
    m_helpingLabel->setVisible(dataset.isEmpty());
    m_collection->reloadData();
}

int SelectedTagsView::numberOfItems(CollectionView&, int)
{
    return int(dataset.size());
}

CollectionViewCell* SelectedTagsView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<SelectedTagsCell>(SelectedTagsCell::kReuseIdentifier, path);
    if (!cell) return nullptr;
    // Positions shift after a removal: with three chips, dropping the first turns index 1 into 0,
    // and the reload writes the new number here.
    cell->index = path.item;
    cell->setName(dataset.value(path.item));
    cell->delegate = this;
    return cell;
}

std::optional<QSizeF> SelectedTagsView::sizeForItem(CollectionView&, const IndexPath& path)
{
    // The chips keep the filled style they start in, so room for the cross is included.
    return SelectedTagsCell::size(dataset.value(path.item), true);
}

// The chip stays until dataset is changed and reloaded.
void SelectedTagsView::didTapRemove(int index)
{
    if (delegate) delegate->didRemoveTag(index);
}

} // namespace ornivel
