#include "ui/layout/CardPagingLayout.h"

namespace ornivel {

CardPagingLayout::CardPagingLayout()
{
    setInsets(defaultContentInsets());
    setInteritemSpacing(kDefaultInteritemSpace);
    // The rule reads the spacing when it runs, so a later setInteritemSpace() still counts.
    setCardSize([this](const QSizeF& bounds, const QMarginsF& insets) {
        return QSizeF(bounds.width() - 2 * interitemSpacing() - kCardWidthReduction,
                      bounds.height() - (insets.top() + insets.bottom()));
    });
}

} // namespace ornivel
