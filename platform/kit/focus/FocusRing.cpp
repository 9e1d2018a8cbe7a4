#include "platform/kit/focus/FocusRing.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace ornivel {

FocusRing::FocusRing(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusRing::follow(QWidget* target)
{
    if (target == m_target) {
        place();
        return;
    }
    watch(false);
    m_target = target;
    watch(true);
    place();
}

void FocusRing::clear()
{
    watch(false);
    m_target = nullptr;
    hide();
}

void FocusRing::watch(bool on)
{
    if (!on) {
        for (const auto& w : m_watched)
            if (w) w->removeEventFilter(this);
        m_watched.clear();
        return;
    }
    // The control and every view around it: a scroll or a layout moves one of them.
    for (QWidget* w = m_target; w && w != parentWidget(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

void FocusRing::place()
{
    QWidget* window = parentWidget();
    if (!m_target || !window || !m_target->isVisible() || !m_target->hasFocus()) {
        hide();
        return;
    }
    // Only the part of the control its scroll views let show.
    const QRect visible = m_target->visibleRegion().boundingRect();
    if (visible.isEmpty()) {
        hide();
        return;
    }
    const QRect target(m_target->mapTo(window, visible.topLeft()), visible.size());
    const int margin = kWidth + kGap;
    setGeometry(target.adjusted(-margin, -margin, margin, margin).intersected(window->rect()));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (watched == m_target) clear();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        place();
        break;
    case QEvent::Destroy:
        if (watched == m_target) clear();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!m_target) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), kWidth);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF ring = QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0);
    const double radius = std::min(8.0, std::min(ring.width(), ring.height()) / 2);
    painter.drawRoundedRect(ring, radius, radius);
}

} // namespace ornivel
