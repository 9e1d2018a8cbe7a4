/*
 * Draws the card that stands for choosing no style, an icon above a label on a rounded background.
 * The constructor builds the parts once and ends in the unselected look; after that, showSelected
 * and showUnselected switch the accessible state, border width and colours together. Corner radius
 * and inset come from ModelStyleItemCollectionViewCell, so this card keeps the same measures as
 * the picture cells beside it.
 */
#include "features/blocks/pickers/NoStyleCell.h"

#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

NoStyleCell::NoStyleCell(QWidget* parent) : CollectionViewCell(parent)
{
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    Layer& card = LayerHost::of(m_containerView).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    card.setCornerRadius(ModelStyleItemCollectionViewCell::kCornerRadius);
    // The border colour is set once; selection changes only the width, between 0 and 2, so an
    // unselected card has no visible border.
    card.setBorderColor(UIColor::orNeutral(UIColor::primary()));

    m_iconImageView = new ImageView(ImageAssets::named(QStringLiteral("noStyleIcon")), m_containerView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(36, 36);
    // Template mode draws the icon in the tint colour, which is how the two show methods recolour
    // it.
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);

    m_noStyleLabel = new Label(localized(QStringLiteral("No Style")), m_containerView);
    m_noStyleLabel->setObjectName(QStringLiteral("noStyleLabel"));
    m_noStyleLabel->setFont(Typography::font(FontFace::SemiBold, 13));
    m_noStyleLabel->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(m_containerView);
    layout->setSpacing(8);
    // Equal stretches above and below keep icon and label together in the vertical centre.
    layout->addStretch(1);
    layout->addWidget(m_iconImageView, 0, Qt::AlignHCenter);
    layout->addWidget(m_noStyleLabel, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
    // Comes last because it writes to the layer, icon and label made above. Called from a
    // constructor, it runs this class's version even if a subclass overrides it.
    showUnselected();
}

void NoStyleCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    const int inset = ModelStyleItemCollectionViewCell::kCardInset;
    // No layout manages the card, so its geometry has to follow each resize here. If the inset
    // were 4, a cell of 100 by 120 would hold a card of 92 by 112 placed at (4, 4).
    m_containerView->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
}

// Writes the same set of properties as showUnselected, so either can be called on a reused cell
// whatever it showed before. A property added to one belongs in the other too.
void NoStyleCell::showSelected()
{
    Accessibility::setSelected(this, true);
    LayerHost::of(m_containerView).backLayer().setBorderWidth(2);
    m_iconImageView->setTintColor(UIColor::orNeutral(UIColor::primary()));
    m_noStyleLabel->setTextColor(UIColor::orNeutral(UIColor::primary()));
}

void NoStyleCell::showUnselected()
{
    Accessibility::setSelected(this, false);
    LayerHost::of(m_containerView).backLayer().setBorderWidth(0);
    m_iconImageView->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    m_noStyleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
}

} // namespace ornivel
