#pragma once

#include "platform/kit/lists/CollectionLayout.h"

#include <QMarginsF>

#include <functional>

namespace ornivel {

// One horizontal row of cards (section 0), a card per screen, snapping to a card when a drag ends.
// The insets become the collection's content inset, so the first card starts inset.left from the
// edge when the offset is -inset.left. Cards are centred between the top and bottom insets.
//
// Snapping: x = floor((bounds width / 2 + proposed x) / (card width + spacing)) x
// (card width + spacing) - inset.left, the card kept within the row; y stays as proposed.
class PagingLayout : public CollectionLayout {
public:
    // The card size for the collection's visible size and the insets.
    using CardSize = std::function<QSizeF(const QSizeF& bounds, const QMarginsF& insets)>;

    PagingLayout();

    ScrollDirection scrollDirection() const override { return ScrollDirection::Horizontal; }

    QMarginsF insets() const { return m_insets; }
    void setInsets(const QMarginsF& insets) { m_insets = insets; }
    double interitemSpacing() const { return m_spacing; }
    void setInteritemSpacing(double spacing) { m_spacing = spacing; }
    // The default: the bounds less the insets.
    void setCardSize(CardSize cardSize);
    QSizeF cardSize() const { return m_cardSize; }
    int itemCount() const { return m_count; }

    void prepare(const CollectionLayoutSource& source) override;
    QPointF targetContentOffset(const QPointF& proposed, const QPointF& velocity,
                                const CollectionLayoutSource& source) const override;
    std::optional<QMarginsF> preferredContentInset() const override { return m_insets; }
    std::optional<double> preferredDecelerationRate() const override;

private:
    QMarginsF m_insets;
    double m_spacing = 0;
    CardSize m_cardSizeRule;
    QSizeF m_cardSize;
    int m_count = 0;
};

} // namespace ornivel
