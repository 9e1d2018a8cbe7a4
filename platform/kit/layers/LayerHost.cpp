/*
 * Paints two layers around a widget's own painting by filtering its events. On a paint event the
 * back layer is rendered, the widget handles the event itself, then the front layer is rendered
 * over it. Resize events only update both frames and pass on.
 */
#include "platform/kit/layers/LayerHost.h"

#include "platform/kit/base/Appearance.h"

#include <QEvent>
#include <QPainter>

namespace ornivel {

namespace {
const char* const kHostProperty = "ornivel.layerHost";
}

LayerHost& LayerHost::of(QWidget* widget)
{
    Q_ASSERT(widget);
    if (LayerHost* host = find(widget)) return *host;
    return *new LayerHost(widget);
}

LayerHost* LayerHost::find(const QWidget* widget)
{
    if (!widget) return nullptr;
    // An unset property gives a null pointer here, so find() returns null.
    return qobject_cast<LayerHost*>(widget->property(kHostProperty).value<QObject*>());
}

LayerHost::LayerHost(QWidget* widget)
    : QObject(widget), m_widget(widget), m_back(std::make_shared<Layer>()), m_front(std::make_shared<Layer>())
{
    // Lets find() reach this host later; as a child of the widget it is deleted with it.
    widget->setProperty(kHostProperty, QVariant::fromValue<QObject*>(this));
    widget->installEventFilter(this);
    for (Layer* layer : {m_back.get(), m_front.get()}) {
        layer->setFrame(QRectF(widget->rect()));
        layer->setDisplayHandler([w = QPointer<QWidget>(widget)] {
            if (w) w->update();
        });
    }
}

bool LayerHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget) return false;
    if (event->type() == QEvent::Resize) {
        m_back->setFrame(QRectF(m_widget->rect()));
        m_front->setFrame(QRectF(m_widget->rect()));
        return false;
    }
    if (event->type() != QEvent::Paint || m_painting) return false;
    const UserInterfaceStyle style = Appearance::styleOf(m_widget);
    {
        QPainter painter(m_widget);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_back->render(painter, style);
    }
    // The widget paints itself in between; the filter does not see that call.
    m_painting = true;
    // Calling event() directly bypasses event filters, so this one is not entered again. Returning
    // true afterwards stops Qt from delivering the same paint a second time.
    static_cast<QObject*>(m_widget.data())->event(event);
    m_painting = false;
    if (!m_widget) return true;
    {
        QPainter painter(m_widget);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_front->render(painter, style);
    }
    return true;
}

} // namespace ornivel
