/*
 * Draws one selectable ratio as a small rectangle above its text, inside a rounded background.
 * configure stores the text and computes the rectangle's size, and placeShape turns that size into
 * pixel positions, again on each resize. The two style methods set colours, border and
 * accessibility state together, so what is seen and what a screen reader announces stay in step.
 */
#include "features/blocks/controls/AspectRatioCell.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <cmath>

namespace ornivel {

AspectRatioCell::AspectRatioCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_backView(new QWidget(this))
    , m_aspectView(new QWidget(m_backView))
    , m_aspectName(new Label(m_backView))
{
    m_backView->setObjectName(QStringLiteral("backView"));
    LayerHost::of(m_backView).backLayer().setCornerRadius(12);
    m_aspectView->setObjectName(QStringLiteral("aspectView"));
    LayerHost::of(m_aspectView).backLayer().setCornerRadius(2);
    m_aspectName->setObjectName(QStringLiteral("aspectName"));
    m_aspectName->setFont(Typography::font(FontFace::SemiBold, 12));
    m_aspectName->setAlignment(Qt::AlignCenter);
    Accessibility::setRole(this, Accessibility::Role::RadioButton);
    // Gives a new cell a complete look before anyone configures or selects it.
    applyDeselectedStyle();
}

QSizeF AspectRatioCell::shapeSize(const AspectRatioData& entry)
{
    const double width = entry.width ? double(*entry.width) : kMissingSide;
    const double height = entry.height ? double(*entry.height) : kMissingSide;
    const double r = height / width;
    // Scales so that the shorter side is kShortSide. For 16 by 9, r is 0.5625 and the result is
    // about 17.8 by 10; for 9 by 16, r is about 1.78 and it is 10 by 17.8. A square takes the
    // second return. The width must not be zero, since it is the divisor.
    if (r > 1) return {kShortSide, kShortSide * r};
    return {kShortSide / r, kShortSide};
}

void AspectRatioCell::configure(const AspectRatioData& entry)
{
    m_aspect = entry.ratio;
    m_aspectName->setText(entry.ratio.value_or(QString()));
    m_shape = shapeSize(entry);
    // Needed here as well as in resizeEvent, because a reused cell can get a new ratio without
    // changing size.
    placeShape();
}

void AspectRatioCell::applySelectedStyle()
{
    m_selectedStyle = true;
    Accessibility::setSelected(this, true);
    LayerHost::of(m_backView).backLayer().setBackgroundColor(UIColor::primary().value_or(Color()));
    // Clears the outline left by the deselected style, since the same cell moves between both
    // states.
    LayerHost::of(m_backView).backLayer().setBorderWidth(0);
    LayerHost::of(m_aspectView).backLayer().setBackgroundColor(UIColor::onPrimary().value_or(Color()));
    m_aspectName->setTextColor(UIColor::onPrimary().value_or(Color()));
}

void AspectRatioCell::applyDeselectedStyle()
{
    m_selectedStyle = false;
    Accessibility::setSelected(this, false);
    LayerHost::of(m_backView).backLayer().setBackgroundColor(UIColor::surfaceContainerLow().value_or(Color()));
    // An outline keeps the cell apart from a background of the same tone (dark appearance).
    LayerHost::of(m_backView).backLayer().setBorderWidth(1);
    LayerHost::of(m_backView).backLayer().setBorderColor(UIColor::outlineNonActive().value_or(Color()));
    LayerHost::of(m_aspectView).backLayer().setBackgroundColor(UIColor::onSurfaceVariant1().value_or(Color()));
    m_aspectName->setTextColor(UIColor::onSurfaceVariant1().value_or(Color()));
}

void AspectRatioCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    m_backView->setGeometry(rect());
    placeShape();
}

// The shape above the text, both centred; a shape wider than the cell is cut at its sides.
void AspectRatioCell::placeShape()
{
    const QSize size(int(std::lround(m_shape.width())), int(std::lround(m_shape.height())));
    const int textHeight = 16;
    const int gap = 6;
    // Centres shape, gap and text as one block. In a cell 60 high with a shape 10 high, top is (60
    // - 10 - 6 - 16) / 2 = 14 and the text starts at 30.
    const int top = (height() - size.height() - gap - textHeight) / 2;
    m_aspectView->setGeometry((width() - size.width()) / 2, top, size.width(), size.height());
    m_aspectName->setGeometry(0, top + size.height() + gap, width(), textHeight);
}

} // namespace ornivel
