/*
 * Shows either a result picture or a flashing placeholder in one image view, as configure decides.
 * configure leaves the selection tick alone, so the grid has to set it separately, also when a
 * cell is reused.
 */
#include "features/blocks/results/LockableImageCollectionViewCell.h"

#include "features/blocks/results/ResultTickMarkView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "ui/style/ViewAlpha.h"
#include "ui/style/ViewAnimations.h"
#include "ui/style/ViewLayout.h"

namespace ornivel {

LockableImageCollectionViewCell::LockableImageCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_previewImageView(new ImageView(this))
    , m_selectedTickView(new ResultTickMarkView(this))
{
    setBackgroundColor(Color(Qt::transparent));
    m_previewImageView->setObjectName(QStringLiteral("previewImageView"));
    m_previewImageView->setContentMode(ContentMode::ScaleAspectFill);
    m_previewImageView->setCornerRadius(ResultTickMarkView::kCornerRadius);
    m_selectedTickView->setObjectName(QStringLiteral("selectedTickView"));
    // The picture follows the cell's size in both directions.
    addAndPin(m_previewImageView, this);
    // Created after the picture, so it is drawn above it.
    addAndPin(m_selectedTickView, this);
    m_selectedTickView->hide();
}

void LockableImageCollectionViewCell::configure(const std::optional<Image>& image)
{
    m_previewImageView->setImage(image.value_or(Image()));
    ViewAlpha::setAlpha(m_previewImageView, 1);
    // No value and a null image count alike as still waiting; the early return keeps the
    // placeholder from replacing a real picture.
    if (image && !image->isNull()) {
        ViewAnimations::stopFlashing(m_previewImageView);
        m_previewImageView->update();
        return;
    }
    m_previewImageView->setImage(ImageAssets::named(QStringLiteral("resultPlaceholder")));
    ViewAnimations::startFlashing(m_previewImageView, kFlashDuration);
}

} // namespace ornivel
