/*
 * Restyles the shared generate button as the variation sheet's call to action, working only on
 * parts its base class has already built; taps are left to the screen that places it.
 */
#include "features/blocks/results/VariateButtonView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/style/UIColor.h"

namespace ornivel {

VariateButtonView::VariateButtonView(QWidget* parent) : GenerateButtonView(parent)
{
    setObjectName(QStringLiteral("variateButtonView"));
    generateLabel()->setText(QStringLiteral("Variate"));
    iconImageView()->show();
    iconImageView()->setImage(ImageAssets::named(QStringLiteral("Reload")));
    // Template rendering lets the tint set next colour the icon.
    iconImageView()->setRenderingMode(ImageRenderingMode::Template);
    iconImageView()->setTintColor(UIColor::onSurfaceHighest().value_or(Color(Qt::white)));
    containerView()->setFixedHeight(int(kHeight));
    setCursor(Qt::PointingHandCursor);
}

} // namespace ornivel
