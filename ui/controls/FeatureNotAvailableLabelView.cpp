/*
 * Builds a warning row: a 16 by 16 icon and a message, both in the warning colour. The constructor
 * creates the children through setupView(), and setTitleText() later replaces the localized
 * default message.
 */
#include "ui/controls/FeatureNotAvailableLabelView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

FeatureNotAvailableLabelView::FeatureNotAvailableLabelView(QWidget* parent) : QWidget(parent)
{
    // A virtual call made during construction runs this class's setupView(), not an override in a
    // subclass.
    setupView();
}

void FeatureNotAvailableLabelView::setTitleText(const std::optional<QString>& text)
{
    m_titleText = text;
    // An empty optional clears the stored text but leaves the label alone: after "A" and then
    // nullopt, titleText() is empty while the label still reads "A".
    if (text) m_titleLabel->setText(*text);
}

void FeatureNotAvailableLabelView::setupView()
{
    m_iconImageView = new ImageView(ImageAssets::named(QStringLiteral("warningIcon")), this);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(16, 16);
    if (!m_iconImageView->image().isNull()) {
        m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
        m_iconImageView->setTintColor(UIColor::warning().value_or(Color()));
    }
    m_titleLabel = new Label(localized(QStringLiteral("Feature not available")), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Regular"), 12));
    m_titleLabel->setTextColor(UIColor::warning().value_or(Color()));
    if (m_titleText) m_titleLabel->setText(*m_titleText);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Top alignment keeps the icon beside the first line when the message grows taller than 16
    // pixels.
    row->addWidget(m_iconImageView, 0, Qt::AlignTop);
    row->addWidget(m_titleLabel, 1);
}

} // namespace ornivel
