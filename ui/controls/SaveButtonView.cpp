/*
 * Builds the button's content once, during construction: a coloured rounded box that fills the
 * widget, with an icon and a title side by side in its middle. No click handling is wired here;
 * other code reaches the two parts through the accessors.
 */
#include "ui/controls/SaveButtonView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

SaveButtonView::SaveButtonView(QWidget* parent) : QWidget(parent)
{
    // A virtual call made from a constructor runs this class's own version, so a subclass's
    // override takes no part here.
    loadFromNib();
}

void SaveButtonView::loadFromNib()
{
    auto* content = new QWidget(this);
    content->setMinimumHeight(48);
    Layer& back = LayerHost::of(content).backLayer();
    // The radius is half of the 48 minimum height, so at that height the ends are full half
    // circles.
    back.setBackgroundColor(UIColor::primary().value_or(Color()));
    back.setCornerRadius(24);
    m_iconImageView = new ImageView(ImageAssets::named(QStringLiteral("saveIcon")), content);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(20, 20);
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
    m_iconImageView->setTintColor(UIColor::onPrimary().value_or(Color()));
    m_titleLabel = new Label(localized(QStringLiteral("Save")), content);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("SemiBold"), 16));
    m_titleLabel->setTextColor(UIColor::onPrimary().value_or(Color()));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    // This stretch and the one after the title share the spare width equally, which keeps the pair
    // centred.
    row->addStretch();
    row->addWidget(m_iconImageView);
    row->addWidget(m_titleLabel);
    row->addStretch();

    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(content);
}

} // namespace ornivel
