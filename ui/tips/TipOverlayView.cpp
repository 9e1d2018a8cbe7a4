/*
 * Pairs a mouse-transparent overlay with a separate shield widget, both children of the host, and
 * keeps them lined up with a target widget. An event filter on the host and on the widgets from
 * the target up to it turns moves, resizes and reparenting into relayout() calls. The overlay
 * shows, hides and deletes the shield along with itself, and sends the shield's taps on in its own
 * coordinates.
 */
#include "ui/tips/TipOverlayView.h"

#include "platform/kit/focus/KeyboardFocus.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "ui/tips/TipTouchShield.h"

#include <QApplication>
#include <QEvent>
#include <QPainterPath>

namespace ornivel {

TipOverlayView::TipOverlayView(QWidget* host, const QRectF& frame)
    : QWidget(host)
    , m_host(host)
{
    setGeometry(frame.toAlignedRect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!host) return;
    host->installEventFilter(this);
    // Parented to the host rather than the overlay, because mouse transparency covers a widget's
    // children too and the shield would then receive nothing.
    m_shield = new TipTouchShield(host);
    m_shield->setGeometry(geometry());
    m_shield->hide();
    // Both widgets sit in the host, so the difference of their positions converts the point: a tap
    // at (5, 5) in a shield at (10, 0) is (15, 5) for an overlay at (0, 0).
    connect(m_shield, &TipTouchShield::tapSwallowed, this,
            [this](QPointF at) { touchSwallowed(at + QPointF(m_shield->pos() - pos())); });
}

TipOverlayView::~TipOverlayView()
{
    // The shield belongs to the host and would outlive the overlay otherwise. A second call is
    // harmless, since the QPointer is null once the shield is gone.
    removeTouchShield();
}

void TipOverlayView::removeTouchShield()
{
    delete m_shield.data();
}

void TipOverlayView::setTouchHole(const QPainterPath& hole)
{
    if (!m_shield) return;
    // With the same geometry the two widgets share coordinates, so the hole needs no conversion.
    m_shield->setGeometry(geometry());
    m_shield->setHole(hole);
}

TipTouchShield* TipOverlayView::touchShield() const
{
    return m_shield;
}

bool TipOverlayView::passesThrough(const QPointF& at) const
{
    return m_shield && m_shield->passesThrough(at);
}

void TipOverlayView::pressTarget()
{
    QWidget* highlighted = target();
    if (!highlighted || !highlighted->isVisible()) return;
    QWidget* focused = QApplication::focusWidget();
    // A control focused inside the overlay gets the key first; the click is sent only if there is
    // none or activate() returns false.
    if (KeyboardFocus::isWithin(this, focused) && KeyboardFocus::activate(focused)) return;
    // The click may run code that deletes this overlay, so its life is checked before any member
    // is used again.
    const QPointer<TipOverlayView> self = this;
    KeyboardFocus::clickMiddle(highlighted);
    // A click sent to a widget moves no focus by itself: the tapped control takes it as a tap would.
    if (!self || !isVisible() || KeyboardFocus::isWithin(this, QApplication::focusWidget())) return;
    const QList<QWidget*> order = KeyboardFocus::tabOrder(this);
    if (!order.isEmpty()) order.first()->setFocus(Qt::MouseFocusReason);
}

void TipOverlayView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shield) return;
    m_shield->show();
    // The order matters: the overlay, raised last, ends up above the shield, and both above their
    // siblings.
    m_shield->raise();
    raise();
}

void TipOverlayView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_shield) m_shield->hide();
}

QWidget* TipOverlayView::hostFor(const QWidget* target)
{
    return target ? target->window() : nullptr;
}

QRectF TipOverlayView::frameIn(const QWidget* target, const QWidget* host)
{
    // mapTo() requires the host to be an ancestor of the target, so this is checked before it is
    // called.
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
    // Disappears at once, while deletion waits so that calls still running on this object can
    // return.
    hide();
    deleteLater();
}

void TipOverlayView::watchChain()
{
    // The host's filter comes from the constructor and must survive a change of target, so the
    // host is left out here and in the loop below.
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
        // The new geometry is set before relayout() runs, so overrides read a current rect().
        if (watched == m_host && type == QEvent::Resize) setGeometry(m_host->rect());
        if (watched == m_host || m_watched.contains(qobject_cast<QWidget*>(watched))) relayout();
    } else if (type == QEvent::ParentChange && m_watched.contains(qobject_cast<QWidget*>(watched))) {
        // The old chain of parents no longer holds after a reparenting, so the filters are moved
        // to the new one first.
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
    // A button radius of 12 with a padding of 4 gives 16. A radius of 0, or a target of another
    // type, gives the fallback without padding.
    return own > 0 ? own + padding : fallback;
}

} // namespace ornivel
