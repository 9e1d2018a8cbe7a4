/*
 * Builds a card's views once and refills them each time the list reuses the card. configure stores
 * the tool before loading anything, and both picture methods read that stored copy, so a caller
 * can switch between still picture and animation without passing the tool again. prepareForReuse
 * drops the tool and the picture together.
 */
#include "features/blocks/tools/ToolsSmallCell.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/samples/AssetAddress.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

ToolsSmallCell::ToolsSmallCell(QWidget* parent) : CollectionViewCell(parent)
{
    Layer& card = LayerHost::of(this).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    card.setCornerRadius(16);
    card.setMasksToBounds(true);

    m_imageView = new ImageView(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    // Of the card's height of 176, the margins take 18, the picture 100 and the two gaps 8, which
    // leaves 50 for both labels; a taller picture takes room from the text.
    m_imageView->setFixedHeight(100);
    m_imageView->setContentMode(ContentMode::ScaleAspectFill);
    m_imageView->setCornerRadius(12);
    m_imageView->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    m_titleLabel = new Label(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::SemiBold, 14));
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel = new Label(this);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setFont(Typography::font(FontFace::Regular, 12));
    m_descriptionLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel->setNumberOfLines(2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 10);
    column->setSpacing(4);
    column->addWidget(m_imageView);
    column->addWidget(m_titleLabel);
    column->addWidget(m_descriptionLabel);
    column->addStretch(1);
    setCursor(Qt::PointingHandCursor);
}

void ToolsSmallCell::configure(const Tool& tool)
{
    // Must come before showThumbnail, which reads m_tool and not the argument.
    m_tool = tool;
    showThumbnail();
    m_titleLabel->setText(tool.feature_name.value_or(QString()));
    m_descriptionLabel->setText(tool.description.value_or(QString()));
}

void ToolsSmallCell::showThumbnail()
{
    AssetAddress::load(m_imageView, m_tool ? m_tool->feature_thumb : std::nullopt);
}

void ToolsSmallCell::playAnimation()
{
    AssetAddress::load(m_imageView, m_tool ? m_tool->feature_GIF : std::nullopt);
}

void ToolsSmallCell::prepareForReuse()
{
    // With the tool gone, showThumbnail and playAnimation pass no address, so a recycled card
    // cannot load its former tool's picture. The two texts stay until configure replaces them, an
    // absent one with an empty string.
    m_tool.reset();
    m_imageView->setImage(Image());
}

Label* ToolsSmallCell::descriptionLabel() const
{
    return m_descriptionLabel;
}

Label* ToolsSmallCell::titleLabel() const
{
    return m_titleLabel;
}

ImageView* ToolsSmallCell::imageView() const
{
    return m_imageView;
}

} // namespace ornivel
