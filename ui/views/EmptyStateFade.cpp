#include "ui/views/EmptyStateFade.h"

#include "platform/kit/lists/CollectionView.h"
#include "ui/style/ViewAnimations.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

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
    // Each fade is counted, so that only the last one's end decides.
    static constexpr char kFade[] = "_ornivel_empty_state_fade";
    const int fade = emptyStateView->property(kFade).toInt() + 1;
    emptyStateView->setProperty(kFade, fade);
    QPointer<QWidget> view(emptyStateView);
    if (itemCount(list) > 0) {
        // Faded out, the text is gone from what a screen reader reads and Tab walks, as on screen.
        ViewAnimations::fadeOut(emptyStateView, kDuration, 0, [view, fade](bool) {
            if (view && view->property(kFade).toInt() == fade) view->hide();
        });
    } else {
        emptyStateView->show();
        ViewAnimations::fadeIn(emptyStateView, kDuration);
    }
}

} // namespace ornivel
