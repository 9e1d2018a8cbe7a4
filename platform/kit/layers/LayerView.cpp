/*
 * Shows one layer tree in a widget, keeping the root layer's frame equal to the widget's rectangle
 * and repainting when the tree asks.
 */
#include "platform/kit/layers/LayerView.h"

#include "platform/kit/base/Appearance.h"

#include <QPainter>
#include <QPointer>

namespace ornivel {

LayerView::LayerView(QWidget* parent) : QWidget(parent)
{
    setLayer(std::make_shared<Layer>());
}

LayerView::~LayerView()
{
    if (m_layer) m_layer->setDisplayHandler({});
}

void LayerView::setLayer(std::shared_ptr<Layer> layer)
{
    // Null is refused, so m_layer is always set for the resize and paint handlers.
    if (!layer) return;
    // The old layer may live on elsewhere and must no longer repaint this view.
    if (m_layer) m_layer->setDisplayHandler({});
    m_layer = std::move(layer);
    m_layer->setFrame(QRectF(rect()));
    QPointer<LayerView> self(this);
    m_layer->setDisplayHandler([self] {
        if (self) self->update();
    });
    update();
}

void LayerView::resizeEvent(QResizeEvent*)
{
    m_layer->setFrame(QRectF(rect()));
}

void LayerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_layer->render(painter, Appearance::styleOf(this));
}

} // namespace ornivel
