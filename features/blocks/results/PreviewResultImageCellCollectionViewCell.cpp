/*
 * Shows one result picture as a card that fills a collection cell and hands the card's taps to an
 * outside delegate. The cell is the card's delegate, so a tap travels from the card to this cell
 * and then on to the cell's own delegate, with the cell in place of the card. The card holds the
 * pictures, and prepareForReuse clears them before the cell serves another page.
 */
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"

#include "features/blocks/results/ResultsImageComponentView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

PreviewResultImageCellCollectionViewCell::PreviewResultImageCellCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_contentContainerView(new QWidget(this))
    , m_card(new ResultsImageComponentView(m_contentContainerView))
{
    m_contentContainerView->setObjectName(QStringLiteral("contentContainerView"));
    // A picture, named by its screen after its place and its prompt.
    Accessibility::setRole(this, Accessibility::Role::Image);
    m_card->setObjectName(QStringLiteral("previewImageResultComponentView"));
    pinSubview(m_contentContainerView, this);
    pinSubview(m_card, m_contentContainerView);
    m_card->delegate.reset(this);
}

void PreviewResultImageCellCollectionViewCell::setOriginalImage(const std::optional<Image>& image)
{
    m_card->originalImage = image;
    // An image that is present but null counts as no before picture, so the button hides for it
    // too.
    m_card->trailingBottomButton()->setVisible(image.has_value() && !image->isNull());
}

void PreviewResultImageCellCollectionViewCell::prepareForReuse()
{
    m_card->primaryImage.reset();
    m_card->originalImage.reset();
    m_card->isNsfw = false;
    m_card->primaryImageView()->setImage(Image());
    // Without this the cell would still carry the index path of the page it left.
    currentIndexPath.reset();
}

void PreviewResultImageCellCollectionViewCell::resultsImageComponentViewDidTapImage(ResultsImageComponentView&)
{
    if (auto* d = delegate.get()) d->previewCellDidTapImage(*this);
}

void PreviewResultImageCellCollectionViewCell::resultsImageComponentViewDidTapLeadingButton(ResultsImageComponentView&)
{
    if (auto* d = delegate.get()) d->previewCellDidTapLeadingButton(*this);
}

void PreviewResultImageCellCollectionViewCell::resultsImageComponentViewDidTapFeedback(ResultsImageComponentView&)
{
    if (auto* d = delegate.get()) d->previewCellDidTapFeedback(*this);
}

} // namespace ornivel
