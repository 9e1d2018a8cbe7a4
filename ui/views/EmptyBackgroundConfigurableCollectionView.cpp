/*
 * Follows each reload of the collection with an update of its empty-state fade.
 */
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

#include "ui/views/EmptyStateFade.h"

namespace ornivel {

EmptyBackgroundConfigurableCollectionView::EmptyBackgroundConfigurableCollectionView(std::unique_ptr<CollectionLayout> layout,
                                                                                     QWidget* parent)
    : CollectionView(std::move(layout), parent)
{
}

void EmptyBackgroundConfigurableCollectionView::reloadData()
{
    CollectionView::reloadData();
    // Comes after the base reload so that the new items are counted. A view deleted meanwhile
    // reads as null and is skipped.
    EmptyStateFade::update(*this, m_emptyView);
}

} // namespace ornivel
