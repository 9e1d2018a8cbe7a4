#pragma once

#include "platform/kit/layers/Layer.h"

#include <QWidget>

#include <memory>

namespace ornivel {

// A widget whose drawing is a layer tree: the root layer fills the widget and every change in the
// tree repaints it.
class LayerView : public QWidget {
    Q_OBJECT
public:
    explicit LayerView(QWidget* parent = nullptr);
    ~LayerView() override;

    Layer& layer() { return *m_layer; }
    std::shared_ptr<Layer> sharedLayer() const { return m_layer; }
    // Replaces the root (for a view drawn by a shape or gradient layer).
    void setLayer(std::shared_ptr<Layer> layer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<Layer> m_layer;
};

} // namespace ornivel
