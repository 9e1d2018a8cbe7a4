/*
 * Draws one strip picture with a pale band along its bottom. The prompt is not painted; configure
 * offers it as tooltip and accessible name and then starts the picture load. Both children are
 * placed by hand in resizeEvent, as there is no layout.
 */
#include "features/blocks/prompt/inspirations/InspirationSmallCell.h"

#include "features/blocks/prompt/inspirations/InspirationList.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerView.h"
#include "ui/style/UIColor.h"

namespace ornivel {

namespace {
constexpr double kRadius = 14;
}

InspirationSmallCell::InspirationSmallCell(QWidget* parent)
    : CollectionViewCell(parent), m_imageView(new ImageView(this)), m_blurView(new LayerView(this))
{
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(kRadius);
    m_imageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    // A light veil along the bottom edge, where a blur would sit on the phone.
    m_blurView->setObjectName(QStringLiteral("blurView"));
    m_blurView->layer().setBackgroundColor(Color(QColor(255, 255, 255, 40)));
    m_blurView->layer().setCornerRadii(CornerRadii{0, 0, kRadius, kRadius});
    // Neither child takes mouse events, so a press lands on the cell itself.
    m_blurView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void InspirationSmallCell::configure(const Inspiration& inspiration)
{
    // A missing prompt sets empty text, so a reused cell does not keep the previous one.
    setAccessibleName(inspiration.prompt.value_or(QString()));
    setToolTip(inspiration.prompt.value_or(QString()));
    InspirationList::loadImage(m_imageView, inspiration);
}

void InspirationSmallCell::prepareForReuse()
{
    CollectionViewCell::prepareForReuse();
    // Cleared because the next load may be skipped or finish later, leaving the old picture
    // showing.
    m_imageView->setImage(Image());
}

void InspirationSmallCell::resizeEvent(QResizeEvent*)
{
    m_imageView->setGeometry(rect());
    // In a cell 150 high the veil starts at 122.
    m_blurView->setGeometry(0, height() - 28, width(), 28);
}

} // namespace ornivel
