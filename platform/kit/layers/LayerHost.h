#pragma once

#include "platform/kit/layers/Layer.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace ornivel {

// Layers for any widget: a back layer drawn before the widget paints itself (backgrounds,
// gradients, shadows inside its bounds) and a front layer drawn after (borders, dashed outlines).
// Both fill the widget and follow its size. The host belongs to the widget.
class LayerHost : public QObject {
    Q_OBJECT
public:
    // The widget's host, made on first use.
    static LayerHost& of(QWidget* widget);
    static LayerHost* find(const QWidget* widget);

    Layer& backLayer() { return *m_back; }
    Layer& frontLayer() { return *m_front; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayerHost(QWidget* widget);

    QPointer<QWidget> m_widget;
    std::shared_ptr<Layer> m_back;
    std::shared_ptr<Layer> m_front;
    bool m_painting = false;
};

} // namespace ornivel
