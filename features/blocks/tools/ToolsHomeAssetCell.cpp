/*
 * Builds a rounded, neutral tile with a small sparkle in its centre. Everything is set once in the
 * constructor and nothing depends on the item, so a reused cell needs no refresh.
 */
#include "features/blocks/tools/ToolsHomeAssetCell.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

namespace ornivel {

ToolsHomeAssetCell::ToolsHomeAssetCell(QWidget* parent) : CollectionViewCell(parent)
{
    Layer& card = LayerHost::of(this).backLayer();
    card.setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    card.setCornerRadius(16);
    card.setMasksToBounds(true);
    auto* mark = new ImageView(ImageAssets::named(QStringLiteral("generateSparkle")), this);
    mark->setObjectName(QStringLiteral("placeholderMark"));
    mark->setFixedSize(28, 28);
    // Template mode lets the tint below colour the mark in place of the picture's own colours.
    mark->setRenderingMode(ImageRenderingMode::Template);
    mark->setTintColor(UIColor::orNeutral(UIColor::outlineNonActive()));
    auto* centre = new QVBoxLayout(this);
    centre->addWidget(mark, 0, Qt::AlignCenter);
}

} // namespace ornivel
