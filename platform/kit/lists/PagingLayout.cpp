/*
 * Places the items of section 0 as equal cards in one horizontal row and makes a scroll settle on
 * one of them. prepare() stores the card size and count that targetContentOffset() later snaps
 * with, so a changed inset, spacing or size rule needs a new prepare() first. The first card
 * starts at content x 0; the left inset enters only through the snapped offset.
 */
#include "platform/kit/lists/PagingLayout.h"

#include "platform/kit/views/ScrollModel.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

PagingLayout::PagingLayout()
{
    setCardSize({});
}

void PagingLayout::setCardSize(CardSize cardSize)
{
    // An empty rule is replaced here, because prepare() calls the stored one unchecked and calling
    // an empty std::function throws.
    if (!cardSize) {
        cardSize = [](const QSizeF& bounds, const QMarginsF& insets) {
            return QSizeF(bounds.width() - insets.left() - insets.right(), bounds.height() - insets.top() - insets.bottom());
        };
    }
    m_cardSizeRule = std::move(cardSize);
}

void PagingLayout::prepare(const CollectionLayoutSource& source)
{
    const QSizeF bounds = source.boundsSize();
    m_count = source.numberOfSections() > 0 ? std::max(0, source.numberOfItems(0)) : 0;
    const QSizeF card = m_cardSizeRule(bounds, m_insets);
    m_cardSize = QSizeF(std::max(0.0, card.width()), std::max(0.0, card.height()));
    const double centreY = (bounds.height() - m_insets.top() - m_insets.bottom()) / 2;
    QList<LayoutAttributes> attributes;
    attributes.reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        const QPointF centre(i * (m_cardSize.width() + m_spacing) + m_cardSize.width() / 2, centreY);
        QRectF frame(QPointF(0, 0), m_cardSize);
        frame.moveCenter(centre);
        attributes << LayoutAttributes{LayoutAttributes::Kind::Cell, IndexPath{0, i}, frame};
    }
    // Three cards 300 wide with spacing 10 give 920: there is no gap after the last.
    const double width = m_count > 0 ? m_count * m_cardSize.width() + (m_count - 1) * m_spacing : 0;
    setAttributes(std::move(attributes), QSizeF(width, std::max(0.0, bounds.height() - m_insets.top() - m_insets.bottom())));
}

QPointF PagingLayout::targetContentOffset(const QPointF& proposed, const QPointF&, const CollectionLayoutSource& source) const
{
    const double step = m_cardSize.width() + m_spacing;
    if (step <= 0 || m_count == 0) return proposed;
    // With bounds 320, step 310 and left inset 10, a proposed x of 200 gives floor(360 / 310) = 1,
    // so the offset becomes 300.
    double page = std::floor((source.boundsSize().width() * 0.5 + proposed.x()) / step);
    page = std::clamp(page, 0.0, double(m_count - 1));
    return QPointF(page * step - m_insets.left(), proposed.y());
}

std::optional<double> PagingLayout::preferredDecelerationRate() const
{
    return ScrollModel::kFastDeceleration;
}

} // namespace ornivel
