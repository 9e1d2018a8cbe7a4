/*
 * Passes a layout's questions on to whoever holds the answer: the scroll model for size and inset,
 * the view for direction, the delegate for section metrics. Nothing is cached here, so the
 * delegate is looked up on each call and a replaced one is asked from then on. With no delegate
 * the result is nullopt, the same as from a delegate that declines, and FlowLayout then uses its
 * own setting.
 */
#include "platform/kit/lists/CollectionViewLayoutSource.h"

#include "platform/kit/lists/CollectionView.h"

namespace ornivel {

QSizeF CollectionViewLayoutSource::boundsSize() const
{
    return m_scroll.boundsSize();
}

QMarginsF CollectionViewLayoutSource::contentInset() const
{
    return m_scroll.contentInset();
}

Qt::LayoutDirection CollectionViewLayoutSource::layoutDirection() const
{
    return m_view.layoutDirection();
}

std::optional<QMarginsF> CollectionViewLayoutSource::sectionInset(int section) const
{
    auto* d = m_view.delegate();
    return d ? d->insetForSection(m_view, section) : std::nullopt;
}

std::optional<double> CollectionViewLayoutSource::lineSpacing(int section) const
{
    auto* d = m_view.delegate();
    return d ? d->minimumLineSpacing(m_view, section) : std::nullopt;
}

std::optional<double> CollectionViewLayoutSource::interitemSpacing(int section) const
{
    auto* d = m_view.delegate();
    return d ? d->minimumInteritemSpacing(m_view, section) : std::nullopt;
}

std::optional<QSizeF> CollectionViewLayoutSource::headerSize(int section) const
{
    auto* d = m_view.delegate();
    return d ? d->referenceSizeForHeader(m_view, section) : std::nullopt;
}

std::optional<QSizeF> CollectionViewLayoutSource::footerSize(int section) const
{
    auto* d = m_view.delegate();
    return d ? d->referenceSizeForFooter(m_view, section) : std::nullopt;
}

} // namespace ornivel
