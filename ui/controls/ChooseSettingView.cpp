/*
 * Builds a bordered row once, in the constructor, and pins it to the view's edges. loadContent()
 * creates the children, stores those that the accessors hand out, and returns the container for
 * the outer layout. The dot starts hidden, and nothing here ties its visibility to the used flag:
 * both are changed from outside.
 */
#include "ui/controls/ChooseSettingView.h"

#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

ChooseSettingView::ChooseSettingView(QWidget* parent) : QWidget(parent)
{
    // loadContent() also fills m_titleLabel and m_pinkView, so the accessors return null until it
    // has run.
    m_containerView = loadContent();
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_containerView);
}

// The row as its interface file lays it out: icon, title, the dot, a chevron.
QWidget* ChooseSettingView::loadContent()
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("containerView"));
    container->setMinimumHeight(int(kHeight));
    Layer& back = LayerHost::of(container).backLayer();
    // The palette colours are optional; a missing one is replaced by a default Color, here and for
    // the other parts of the row.
    back.setBackgroundColor(UIColor::surfaceContainerLow().value_or(Color()));
    back.setCornerRadius(12);
    back.setBorderWidth(1);
    back.setBorderColor(UIColor::outlineNonActive().value_or(Color()));

    auto* icon = new ImageView(ImageAssets::named(QStringLiteral("advancedSettings")), container);
    icon->setFixedSize(20, 20);
    // In template mode the picture gives only its shape and the tint gives the colour; without it
    // the icon would keep the colours of its file.
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::onSurface().value_or(Color()));
    m_titleLabel = new Label(localized(QStringLiteral("Advanced Settings")), container);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Medium"), 14));
    m_titleLabel->setTextColor(UIColor::onSurface().value_or(Color()));

    m_pinkView = new QWidget(container);
    m_pinkView->setObjectName(QStringLiteral("pinkView"));
    m_pinkView->setFixedSize(int(kDotSize), int(kDotSize));
    Layer& dot = LayerHost::of(m_pinkView).backLayer();
    dot.setBackgroundColor(UIColor::primary().value_or(Color()));
    // Half the side of the square: 8 / 2 = 4 turns the 8 by 8 view into a circle.
    dot.setCornerRadius(kDotSize / 2);
    // Matches the initial m_isUsed of false. setIsUsed() stores the flag alone, so a change of it
    // must come with a setVisible() on this view.
    m_pinkView->setVisible(false);

    auto* chevron = new ImageView(ImageAssets::named(QStringLiteral("chevronRight")), container);
    chevron->setFixedSize(16, 16);
    chevron->setRenderingMode(ImageRenderingMode::Template);
    chevron->setTintColor(UIColor::onSurfaceVariant1().value_or(Color()));

    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(icon);
    row->addWidget(m_titleLabel);
    row->addWidget(m_pinkView, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which holds the chevron at the far end and keeps the dot
    // next to the title. While the dot is hidden the layout gives it no room.
    row->addStretch();
    row->addWidget(chevron);
    return container;
}

} // namespace ornivel
