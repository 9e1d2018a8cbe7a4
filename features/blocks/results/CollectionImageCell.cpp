/*
 * Draws one thumbnail of the result row with its overlays: selection outline, change icon and
 * delete cross. The constructor builds and styles the overlays once, and resizeEvent places them
 * by hand, since no layout manager is used. The row fills the cell, and the cell reports a click
 * on its cross through the weak delegate without deleting anything itself. Before a cell serves
 * another item, prepareForReuse clears what the last one left behind.
 */
#include "features/blocks/results/CollectionImageCell.h"

#include "features/blocks/results/ResultTickMarkView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/UIColor.h"

namespace ornivel {

// Siblings created later lie on top in Qt, so the outline and the icon cover the picture. The
// container has to be declared before the icon view in the class, because it is passed as that
// view's parent here.
CollectionImageCell::CollectionImageCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_mainImageView(new ImageView(this))
    , m_selectedTickMarkView(new ResultTickMarkView(this))
    , m_indicatorContainer(new LayerView(this))
    , m_indicatorImageView(new ImageView(m_indicatorContainer))
    , m_crossButton(new Button(this))
{
    setBackgroundColor(Color(Qt::transparent));
    m_mainImageView->setObjectName(QStringLiteral("mainImageView"));
    // A thumbnail, named by its screen after its place and its prompt: a list item, whose
    // selection a screen reader says as the chosen one changes (a picture's it does not).
    m_mainImageView->setContentMode(ContentMode::ScaleAspectFill);
    m_mainImageView->setCornerRadius(kCornerRadius);
    m_mainImageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    m_selectedTickMarkView->setObjectName(QStringLiteral("selectedTickMarkView"));
    m_selectedTickMarkView->hide();

    m_indicatorContainer->setObjectName(QStringLiteral("variationIndicationIconContainerView"));
    auto& layer = m_indicatorContainer->layer();
    layer.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceBright()));
    // Half of the 20 point side gives a radius of 10, a full circle; the cross gets the same shape
    // from 22 / 2 = 11.
    layer.setCornerRadius(kIndicatorSide / 2);
    // Clicks on the icon pass through to what lies beneath, so the corner it covers still acts as
    // part of the thumbnail.
    m_indicatorContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indicatorContainer->hide();
    m_indicatorImageView->setObjectName(QStringLiteral("indicatorImageView"));
    m_indicatorImageView->setRenderingMode(ImageRenderingMode::Template);
    m_indicatorImageView->setTintColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));

    m_crossButton->setObjectName(QStringLiteral("crossButton"));
    m_crossButton->setImage(ImageAssets::named(QStringLiteral("cross")));
    m_crossButton->setImageRenderingMode(ImageRenderingMode::Template);
    m_crossButton->setTintColor(Qt::white);
    m_crossButton->setBackgroundColor(QColor(0, 0, 0, 150));
    m_crossButton->setCornerRadius(kCrossSide / 2);
    m_crossButton->setContentInsets(QMargins(5, 5, 5, 5));
    m_crossButton->setImagePadding(0);
    m_crossButton->setFixedSize(int(kCrossSide), int(kCrossSide));
    m_crossButton->setCursor(Qt::PointingHandCursor);
    m_crossButton->setToolTip(localized(QStringLiteral("Delete")));
    connect(m_crossButton, &Button::clicked, this, &CollectionImageCell::didTapCrossButton);
}

QWidget* CollectionImageCell::variationIndicationIconContainerView() const
{
    return m_indicatorContainer;
}

void CollectionImageCell::didTapCrossButton()
{
    // With no delegate left the click has no effect.
    if (auto* d = delegate.get()) d->collectionImageCellDidTapCross(*this);
}

void CollectionImageCell::setIndicator(std::optional<bool> isImageRemix)
{
    if (!isImageRemix) {
        m_indicatorContainer->hide();
        return;
    }
    m_indicatorImageView->setImage(ImageAssets::named(*isImageRemix ? QStringLiteral("imageRemixIcon") : QStringLiteral("Reload")));
    m_indicatorContainer->show();
}

// The base class keeps the selection state; the outline only follows it and is changed nowhere
// else after construction.
void CollectionImageCell::setSelected(bool selected)
{
    CollectionViewCell::setSelected(selected);
    m_selectedTickMarkView->setVisible(selected);
}

// Leaves the outline and the delegate alone: the first belongs to setSelected, and the second is
// set again by the row whenever it hands out a cell.
void CollectionImageCell::prepareForReuse()
{
    m_mainImageView->setImage(Image());
    m_crossButton->hide();
    m_indicatorContainer->hide();
}

void CollectionImageCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    const QRect all = rect();
    m_mainImageView->setGeometry(all);
    m_selectedTickMarkView->setGeometry(all);
    const int side = int(kIndicatorSide);
    // Bottom left with a margin of 4: in a cell 100 high the top is 100 - 20 - 4 = 76. The icon
    // inside is inset by 3 on each side, which leaves 14 by 14.
    m_indicatorContainer->setGeometry(4, height() - side - 4, side, side);
    m_indicatorImageView->setGeometry(3, 3, side - 6, side - 6);
    // Top right with a margin of 5: in a cell 96 wide the cross starts at 96 - 22 - 5 = 69.
    m_crossButton->move(width() - m_crossButton->width() - 5, 5);
    m_crossButton->raise();
}

} // namespace ornivel
