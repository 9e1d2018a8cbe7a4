/*
 * Builds a filled, rounded button face with a centred title once, in the constructor, from an
 * inner content widget and a layout that pins it to the view.
 */
#include "ui/controls/ApplyButtonView.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

ApplyButtonView::ApplyButtonView(QWidget* parent) : QWidget(parent)
{
    auto* content = new QWidget(this);
    content->setMinimumHeight(48);
    Layer& back = LayerHost::of(content).backLayer();
    back.setBackgroundColor(UIColor::primary().value_or(Color()));
    // Half the minimum height of 48, so at that height both ends are half circles; a taller view
    // keeps 24 and gets straight sides.
    back.setCornerRadius(24);
    auto* title = new Label(localized(QStringLiteral("Apply")), content);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(ControlStyle::appFontOrSystem(QStringLiteral("SemiBold"), 16));
    title->setTextColor(UIColor::onPrimary().value_or(Color()));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(title);
    // The outer layout has no margins, so content fills the view and passes its minimum height up
    // to it.
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(content);
}

} // namespace ornivel
