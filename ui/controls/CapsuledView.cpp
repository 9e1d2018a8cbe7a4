/*
 * Keeps the back layer's corner radius at half the height, set at construction and again at each
 * resize, so a height of 40 gives a radius of 20.
 */
#include "ui/controls/CapsuledView.h"

#include "platform/kit/layers/LayerHost.h"

#include <QResizeEvent>

namespace ornivel {

CapsuledView::CapsuledView(QWidget* parent) : QWidget(parent)
{
    LayerHost::of(this).backLayer().setCornerRadius(height() / 2.0);
}

double CapsuledView::cornerRadius() const
{
    LayerHost* host = LayerHost::find(this);
    // The four corners share one radius, so the top left one speaks for all; a view without a
    // layer host reads as 0.
    return host ? host->backLayer().cornerRadii().topLeft : 0;
}

void CapsuledView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayerHost::of(this).backLayer().setCornerRadius(event->size().height() / 2.0);
}

} // namespace ornivel
