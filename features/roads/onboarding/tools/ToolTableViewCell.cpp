#include "features/roads/onboarding/tools/ToolTableViewCell.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/samples/AssetAddress.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

ToolTableViewCell::ToolTableViewCell(QWidget* parent) : TableViewCell(parent)
{
    auto* card = new LayerView(this);
    card->setObjectName(QStringLiteral("contentContainerView"));
    card->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerLow()));
    m_contentContainerView = card;

    m_titleImage = new ImageView(card);
    m_titleImage->setObjectName(QStringLiteral("titleImage"));
    m_titleImage->setFixedSize(92, 92);
    m_titleImage->setContentMode(ContentMode::ScaleAspectFill);
    m_titleImage->setCornerRadius(14);
    m_titleImage->setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));

    m_titleLabel = new Label(card);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(Typography::font(FontFace::SemiBold, 17));
    m_titleLabel->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel = new Label(card);
    m_descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    m_descriptionLabel->setFont(Typography::font(FontFace::Regular, 14));
    m_descriptionLabel->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel->setNumberOfLines(0);

    m_forwardView = new QWidget(card);
    m_forwardView->setObjectName(QStringLiteral("forwardView"));
    m_forwardIcon = new ImageView(ImageAssets::named(QStringLiteral("forwardIcon")), m_forwardView);
    m_forwardIcon->setObjectName(QStringLiteral("forwardIcon"));
    m_forwardIcon->setFixedSize(20, 20);
    auto* arrow = new QVBoxLayout(m_forwardView);
    arrow->setContentsMargins(0, 0, 0, 0);
    arrow->addWidget(m_forwardIcon);
    m_forwardView->setHidden(true);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_descriptionLabel);
    texts->addStretch(1);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 16, 12);
    row->setSpacing(14);
    row->addWidget(m_titleImage);
    row->addLayout(texts, 1);
    row->addWidget(m_forwardView);

    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(16, 6, 16, 6);
    pin->addWidget(card);
    setCursor(Qt::PointingHandCursor);
    setupViews();
}

void ToolTableViewCell::setupViews()
{
    m_forwardIcon->setRenderingMode(ImageRenderingMode::Template);
    m_forwardIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    setSelectionStyle(SelectionStyle::None);
    static_cast<LayerView*>(m_contentContainerView.data())->layer().setCornerRadius(20);
}

void ToolTableViewCell::configure(const Tool& tool)
{
    m_tool = tool;
    showThumbnail();
    // Remote names are shown as plain text; the strings table may translate them.
    m_titleLabel->setText(tool.feature_name ? localized(*tool.feature_name) : QString());
    m_descriptionLabel->setText(tool.description ? localized(*tool.description) : QString());
    updateForwardArrow();
}

void ToolTableViewCell::updateForwardArrow()
{
    const std::optional<qint64> id = m_tool ? m_tool->feature_id : std::nullopt;
    if (!id || *id == 1 || *id == 3 || *id == 4 || *id == 5) m_forwardView->setHidden(false);
}

void ToolTableViewCell::showThumbnail()
{
    AssetAddress::load(m_titleImage, m_tool ? m_tool->feature_thumb : std::nullopt);
}

void ToolTableViewCell::playAnimation()
{
    AssetAddress::load(m_titleImage, m_tool ? m_tool->feature_GIF : std::nullopt);
}

void ToolTableViewCell::prepareForReuse()
{
    m_tool.reset();
    m_titleImage->setImage(Image());
}

Label* ToolTableViewCell::descriptionLabel() const
{
    return m_descriptionLabel;
}

Label* ToolTableViewCell::titleLabel() const
{
    return m_titleLabel;
}

ImageView* ToolTableViewCell::titleImage() const
{
    return m_titleImage;
}

ImageView* ToolTableViewCell::forwardIcon() const
{
    return m_forwardIcon;
}

} // namespace ornivel
