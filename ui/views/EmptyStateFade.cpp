#include "ui/views/EmptyStateFade.h"

#include "platform/kit/CollectionView.h"
#include "ui/style/ViewAnimations.h"

namespace ornivel {

int EmptyStateFade::itemCount(const CollectionView& list)
{
    int count = 0;
    for (int section = 0; section < list.numberOfSections(); ++section) count += list.numberOfItems(section);
    return count;
}

void EmptyStateFade::update(const CollectionView& list, QWidget* emptyStateView)
{
    if (!emptyStateView) return;
    if (itemCount(list) > 0) ViewAnimations::fadeOut(emptyStateView, kDuration);
    else ViewAnimations::fadeIn(emptyStateView, kDuration);
}

} // namespace ornivel
