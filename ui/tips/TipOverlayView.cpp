#include "ui/tips/TipOverlayView.h"

#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"

#include <QEvent>

namespace ornivel {

TipOverlayView::TipOverlayView(QWidget* host, const QRectF& frame)
    : QWidget(host)
    , m_host(host)
{
    setGeometry(frame.toAlignedRect());
    if (host) host->installEventFilter(this);
}

TipOverlayView::~TipOverlayView() = default;

QWidget* TipOverlayView::hostFor(const QWidget* target)
{
    return target ? target->window() : nullptr;
}

QRectF TipOverlayView::frameIn(const QWidget* target, const QWidget* host)
{
    if (!target || !host || !(target == host || host->isAncestorOf(target))) return {};
    if (target == host) return QRectF(target->rect());
    return QRectF(QRect(target->mapTo(host, QPoint(0, 0)), target->size()));
}

void TipOverlayView::setTarget(QWidget* target)
{
    m_target = target;
    watchChain();
    relayout();
}

std::optional<QRectF> TipOverlayView::targetFrame() const
{
    // A target taken out of the host's tree (a screen going away) keeps its last frame.
    if (!m_target || !m_host || !(m_target == m_host || m_host->isAncestorOf(m_target))) return std::nullopt;
    return frameIn(m_target, m_host).translated(-QPointF(pos()));
}

void TipOverlayView::removeFromSuperview()
{
    hide();
    deleteLater();
}

void TipOverlayView::watchChain()
{
    for (const QPointer<QWidget>& w : m_watched)
        if (w && w != m_host) w->removeEventFilter(this);
    m_watched.clear();
    for (QWidget* w = m_target; w && w != m_host; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

bool TipOverlayView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show) {
        if (watched == m_host && type == QEvent::Resize) setGeometry(m_host->rect());
        if (watched == m_host || m_watched.contains(qobject_cast<QWidget*>(watched))) relayout();
    } else if (type == QEvent::ParentChange && m_watched.contains(qobject_cast<QWidget*>(watched))) {
        watchChain();
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

double TipOverlayView::cutOutRadius(double fallback, double padding) const
{
    double own = -1;
    if (const auto* button = qobject_cast<const Button*>(m_target.data())) own = button->cornerRadius();
    else if (const auto* picture = qobject_cast<const ImageView*>(m_target.data())) own = picture->cornerRadius();
    else if (auto* layered = qobject_cast<LayerView*>(m_target.data())) own = layered->layer().cornerRadii().topLeft;
    return own > 0 ? own + padding : fallback;
}

} // namespace ornivel
