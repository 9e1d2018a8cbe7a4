/*
 * Builds a centred icon and caption on a rounded container, then restyles those same widgets for
 * the button type and for the enabled or disabled look. The setters for type and enabled state
 * only store values, so a look changes when configureForButtonType(), enable() or disable() is
 * called. Those calls write some of the same colours, so the last one wins.
 */
#include "ui/controls/GenerateButtonView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

GenerateButtonView::GenerateButtonView(QWidget* parent) : QWidget(parent)
{
    loadContent();
    // The type is still the default, generate, at this point, so the icon starts hidden. A host
    // that sets another type afterwards has to call configureForButtonType() itself.
    configureForButtonType();
    if (m_isEnabled)
        enable();
    else
        disable();
}

// The generate look: the caption, icon, colours and sizes the other looks start from.
void GenerateButtonView::loadContent()
{
    setMinimumHeight(int(kHeight));
    m_containerView = new QWidget(this);
    m_containerView->setObjectName(QStringLiteral("containerView"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The outer layout makes the container fill the whole view, so the rounded background covers
    // the full area of the button.
    outer->addWidget(m_containerView);

    m_iconImageView = new ImageView(ImageAssets::named(QStringLiteral("generateSparkle")), m_containerView);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setFixedSize(24, 24);
    m_generateLabel = new Label(localized(QStringLiteral("Generate")), m_containerView);
    m_generateLabel->setObjectName(QStringLiteral("generateLabel"));
    m_generateLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("SemiBold"), 16));
    m_generateLabel->setTextColor(UIColor::onSurfaceHighest().value_or(Color()));

    auto* row = new QHBoxLayout(m_containerView);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    // Equal stretches at both ends keep the icon and caption centred as a group. A hidden icon
    // takes no room in the layout, so the caption is then centred alone.
    row->addStretch();
    row->addWidget(m_iconImageView);
    row->addWidget(m_generateLabel);
    row->addStretch();

    Layer& back = LayerHost::of(m_containerView).backLayer();
    // Half of 56 is 28, which gives fully round ends at the minimum height. The upload and AI
    // looks replace it with a radius of 16.
    back.setCornerRadius(kHeight / 2);
    // The constructor ends in enable() or disable(), which paints over this colour.
    setContainerBackground(UIColor::generateBack());
}

// The icon filled with one palette colour. It is drawn through the view's tint so that it follows
// light and dark like a picture baked for each; enable() and disable() then retint it.
void GenerateButtonView::showStyledIcon(const QString& asset, const std::optional<Color>& tint)
{
    // With no tint the picture is drawn in its own colours, but only until enable() or disable()
    // switches the view back to template mode.
    m_iconImageView->setImage(ImageAssets::named(asset));
    m_iconImageView->setRenderingMode(tint ? ImageRenderingMode::Template : ImageRenderingMode::Original);
    m_iconImageView->setTintColor(tint.value_or(Color()));
}

void GenerateButtonView::setContainerBackground(const Color& color)
{
    LayerHost::of(m_containerView).backLayer().setBackgroundColor(color);
}

// In a fresh view the generate case needs only to hide the icon, because loadContent() has already
// set its caption, font and radius.
void GenerateButtonView::configureForButtonType()
{
    switch (m_buttonType) {
    case ButtonType::generate:
        m_iconImageView->setVisible(false);
        break;
    case ButtonType::upload:
        applyUploadStyle();
        break;
    case ButtonType::generateAi:
        applyGenerateAiStyle();
        break;
    }
}

// Leaves the container and caption colours as they are, so these still come from the last enable()
// or disable().
void GenerateButtonView::applyUploadStyle()
{
    m_iconImageView->setVisible(true);
    showStyledIcon(QStringLiteral("gallery-export"), UIColor::onSurfaceHighest());
    m_generateLabel->setText(QStringLiteral("Upload Image"));
    // When the app font is not available, the label keeps the font that loadContent() gave it.
    if (auto font = ControlStyle::appFont(QStringLiteral("SemiBold"), 16)) m_generateLabel->setFont(*font);
    LayerHost::of(m_containerView).backLayer().setCornerRadius(kStyledCornerRadius);
}

// Unlike the upload look, this one also sets the container and caption colours. A later enable()
// or disable() replaces them with the surface colours, so the order of the calls decides which are
// seen.
void GenerateButtonView::applyGenerateAiStyle()
{
    m_iconImageView->setVisible(true);
    showStyledIcon(QStringLiteral("generateFromText"), UIColor::onPrimaryContainer());
    m_generateLabel->setText(QStringLiteral("Generate with AI"));
    if (auto font = ControlStyle::appFont(QStringLiteral("SemiBold"), 16)) m_generateLabel->setFont(*font);
    m_generateLabel->setTextColor(UIColor::onPrimaryContainer().value_or(Color()));
    LayerHost::of(m_containerView).backLayer().setCornerRadius(kStyledCornerRadius);
    setContainerBackground(UIColor::primaryContainer().value_or(Color()));
}

// Both looks start from the base colours, so repeating one never compounds its alpha.
void GenerateButtonView::enable()
{
    // Neither this method nor disable() writes m_isEnabled; the host records that separately
    // through setEnabledRecorded().
    ControlStyle::setUserInteractionEnabled(this, true);
    setContainerBackground(UIColor::surfaceContainerHighest().value_or(Color()));
    m_generateLabel->setTextColor(UIColor::onSurfaceHighest().value_or(Color()));
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
    m_iconImageView->setTintColor(UIColor::onSurfaceHighest().value_or(Color()));
}

void GenerateButtonView::disable()
{
    ControlStyle::setUserInteractionEnabled(this, false);
    // The alpha is applied to the palette colour, not to the colour now shown, so a second
    // disable() still uses 0.38 and not 0.38 × 0.38, about 0.14.
    setContainerBackground(ControlStyle::withAlpha(UIColor::surfaceContainerHighest(), kDisabledAlpha));
    m_generateLabel->setTextColor(ControlStyle::withAlpha(UIColor::onSurfaceHighest(), kDisabledAlpha));
    // The tint needs template mode, which showStyledIcon() may have turned off.
    m_iconImageView->setRenderingMode(ImageRenderingMode::Template);
    m_iconImageView->setTintColor(ControlStyle::withAlpha(UIColor::onSurfaceHighest(), kDisabledAlpha));
}

} // namespace ornivel
