/*
 * Draws the outline over a chosen thumbnail and passes its own visibility on to the parent as the
 * selected state.
 */
#include "features/blocks/results/ResultTickMarkView.h"

#include "platform/kit/base/Accessibility.h"
#include "ui/style/UIColor.h"

#include <QPainter>

namespace ornivel {

ResultTickMarkView::ResultTickMarkView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResultTickMarkView::setVisible(bool visible)
{
    // QWidget's show() and hide() arrive here too, so they also update the parent.
    QWidget::setVisible(visible);
    Accessibility::setSelected(parentWidget(), visible);
}

void ResultTickMarkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(UIColor::orNeutral(UIColor::primary()).resolved(this), kLineWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The stroke is centred on its path; insetting by 1.25 keeps the full 2.5 inside the widget.
    const double half = kLineWidth / 2;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), kCornerRadius, kCornerRadius);
}

} // namespace ornivel
