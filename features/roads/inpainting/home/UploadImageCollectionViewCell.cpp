/*
 * Nests the upload view in a dashed container that fills the cell, and passes the upload view's
 * tap on to the cell's own callback. Both layouts have zero margins, so the outline runs along the
 * cell's edge.
 */
#include "features/roads/inpainting/home/UploadImageCollectionViewCell.h"

#include "features/roads/inpainting/home/UploadImageView.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/CustomDashedView.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>

namespace ornivel {

UploadImageCollectionViewCell::UploadImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent), m_containerView(new CustomDashedView(this)), m_uploadImageView(new UploadImageView(m_containerView))
{
    m_containerView->setObjectName(QStringLiteral("containerView"));
    // A named colour follows the appearance each time the outline is drawn.
    m_containerView->setDashColor(UIColor::orNeutral(UIColor::outlineNonActive1()));
    m_containerView->setDashWidth(2);
    m_containerView->setDashLength(6);
    m_containerView->setBetweenDashesSpace(3);
    m_containerView->setCornerRadius(kCornerRadius);
    auto* inner = new QVBoxLayout(m_containerView);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_uploadImageView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_containerView);
    // The cell's back layer is clipped to the same radius as the dashed outline, so the corners of
    // the two coincide.
    Layer& card = LayerHost::of(this).backLayer();
    card.setCornerRadius(kCornerRadius);
    card.setMasksToBounds(true);
    // This takes the upload view's single callback slot, so owners should set the cell's callback
    // instead. It is looked up at tap time and may therefore be assigned after construction or
    // left empty.
    m_uploadImageView->onUploadImageTapped = [this] {
        if (onUploadImageTapped) onUploadImageTapped();
    };
}

QWidget* UploadImageCollectionViewCell::containerView() const
{
    return m_containerView;
}

} // namespace ornivel
