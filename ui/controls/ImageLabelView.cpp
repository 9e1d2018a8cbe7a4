/*
 * Lays out a 20 by 20 icon and a title in one row inside a content widget that fills the view. No
 * picture or text is set here; callers supply both through the accessors.
 */
#include "ui/controls/ImageLabelView.h"

#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/ControlStyle.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>

namespace ornivel {

// Members are initialized in the order the class declares them, so m_contentView must stay
// declared first: the other two take it as their parent.
ImageLabelView::ImageLabelView(QWidget* parent)
    : QWidget(parent), m_contentView(new QWidget(this)), m_leadingImageView(new ImageView(m_contentView)),
      m_titleLabel(new Label(m_contentView))
{
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_leadingImageView->setObjectName(QStringLiteral("leadingImageView"));
    m_leadingImageView->setFixedSize(20, 20);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFont(ControlStyle::appFontOrSystem(QStringLiteral("Medium"), 14));
    m_titleLabel->setTextColor(UIColor::onSurface().value_or(Color()));
    auto* row = new QHBoxLayout(m_contentView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_leadingImageView);
    // The title takes all the spare width, so the icon stays at the leading edge.
    row->addWidget(m_titleLabel, 1);
    auto* pin = new QHBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_contentView);
}

} // namespace ornivel
