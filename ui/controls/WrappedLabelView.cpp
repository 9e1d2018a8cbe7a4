/*
 * Builds a text label inside a rounded, coloured box. The padding has no field of its own: it is
 * the contents margins of the layout made in the constructor, which the getter and both setters
 * reach through layout(), so that layout has to stay installed.
 */
#include "ui/controls/WrappedLabelView.h"

#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/controls/ControlStyle.h"

#include <QVBoxLayout>

namespace ornivel {

WrappedLabelView::WrappedLabelView(const QString& text, const QFont& font, const Color& textColor,
                                   const Color& backgroundColor, double alpha, double cornerRadius, QWidget* parent)
    : QWidget(parent), m_label(new Label(text, this))
{
    m_label->setFont(font);
    // The alpha fades the text alone; the box keeps the background colour as given.
    m_label->setTextColor(alpha < 1.0 ? ControlStyle::withAlpha(textColor, alpha) : textColor);
    m_label->setNumberOfLines(0);
    Layer& back = LayerHost::of(this).backLayer();
    back.setBackgroundColor(backgroundColor);
    back.setCornerRadius(cornerRadius);
    auto* pin = new QVBoxLayout(this);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_label);
}

QMargins WrappedLabelView::padding() const
{
    return layout()->contentsMargins();
}

void WrappedLabelView::setPadding(int padding)
{
    layout()->setContentsMargins(padding, padding, padding, padding);
    // Applies the new margins now instead of on a later layout event.
    layout()->activate();
}

void WrappedLabelView::setHorizontalPadding(int padding)
{
    // Top and bottom are kept: setPadding(12) and then this with 20 gives 20 at the sides and 12
    // above and below. In the other order setPadding overwrites the 20.
    QMargins margins = layout()->contentsMargins();
    margins.setLeft(padding);
    margins.setRight(padding);
    layout()->setContentsMargins(margins);
    layout()->activate();
}

} // namespace ornivel
