/*
 * Stacks a tick view over an inset picture and clears the picture on reuse.
 */
#include "features/blocks/results/PaddedResultsImageCellCollectionViewCell.h"

#include "features/blocks/results/ResultTickMarkView.h"
#include "platform/kit/views/ImageView.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

PaddedResultsImageCellCollectionViewCell::PaddedResultsImageCellCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_cellImageView(new ImageView(this))
    , m_selectedTickMarkView(new ResultTickMarkView(this))
{
    setBackgroundColor(Color(Qt::transparent));
    m_cellImageView->setObjectName(QStringLiteral("cellImageView"));
    m_cellImageView->setContentMode(ContentMode::ScaleAspectFill);
    m_selectedTickMarkView->setObjectName(QStringLiteral("selectedTickMarkView"));
    // The inset of 2 against the tick view's 0 lets the tick view reach past the picture on each
    // side.
    addAndPin(m_cellImageView, this, 2);
    addAndPin(m_selectedTickMarkView, this, 0);
    m_selectedTickMarkView->hide();
}

void PaddedResultsImageCellCollectionViewCell::prepareForReuse()
{
    // The tick keeps its last state here, so whoever fills the cell must both show and hide it.
    m_cellImageView->setImage(Image());
}

} // namespace ornivel
