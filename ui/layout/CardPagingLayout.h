#pragma once

#include "platform/kit/lists/PagingLayout.h"

namespace ornivel {

// One horizontal row of large cards, a card per screen width, snapping to a card when a swipe
// ends (section 0 only). The cards are the collection's width less 2 x interitemSpace + 20 wide,
// and its height less the top and bottom insets high. The insets become the collection's content
// inset, so the content size itself leaves them out.
class CardPagingLayout : public PagingLayout {
public:
    CardPagingLayout();
    CardPagingLayout(const CardPagingLayout&) = delete;
    CardPagingLayout& operator=(const CardPagingLayout&) = delete;

    static constexpr double kDefaultInteritemSpace = 12;
    static constexpr double kCardWidthReduction = 20;
    static QMarginsF defaultContentInsets() { return QMarginsF(22, 10, 22, 10); }

    QMarginsF contentInsets() const { return insets(); }
    void setContentInsets(const QMarginsF& insets) { setInsets(insets); }
    double interitemSpace() const { return interitemSpacing(); }
    void setInteritemSpace(double space) { setInteritemSpacing(space); }

    // As of the last preparation.
    QSizeF itemSize() const { return cardSize(); }
    const QList<LayoutAttributes>& layoutAttributes() const { return allAttributes(); }
};

} // namespace ornivel
