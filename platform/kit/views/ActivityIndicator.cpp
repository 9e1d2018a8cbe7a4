/*
 * Draws a ring of twelve fading spokes and turns it one spoke per scheduler tick. Each tick books
 * the next one, so the chain ends by itself once the widget is hidden or stopped; showEvent()
 * takes it up again if the animation is still on. m_tick holds the one pending task, with 0 for
 * none, and keeps two chains from running at once.
 */
#include "platform/kit/views/ActivityIndicator.h"
#include "platform/kit/base/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace ornivel {

namespace {
constexpr int kSpokes = 12;
}

ActivityIndicator::ActivityIndicator(Style style, QWidget* parent) : QWidget(parent), m_style(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Hidden explicitly, so that showing the parent does not bring up an indicator that was never
    // started.
    QWidget::setVisible(false);
}

ActivityIndicator::~ActivityIndicator()
{
    // The pending task captures this, so it must not outlive the widget.
    if (m_tick) Scheduler::current().cancel(m_tick);
}

void ActivityIndicator::startAnimating()
{
    if (m_animating) return;
    m_animating = true;
    show();
    // show() may already have booked a tick through showEvent(); the check on m_tick makes this
    // second call harmless, and it books nothing twice.
    scheduleTick();
}

void ActivityIndicator::stopAnimating()
{
    m_animating = false;
    if (m_tick) Scheduler::current().cancel(m_tick);
    m_tick = 0;
    if (m_hidesWhenStopped) hide();
    update();
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    if (!m_animating) setVisible(!hides);
}

void ActivityIndicator::setColor(const Color& color)
{
    m_color = color;
    update();
}

QSize ActivityIndicator::sizeHint() const
{
    return m_style == Style::Large ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicator::scheduleTick()
{
    if (m_tick || !m_animating) return;
    m_tick = Scheduler::current().schedule(kTickInterval, this, [this] {
        // Cleared first, since this task has run; otherwise the scheduleTick() below would return
        // at once and the ring would stand still.
        m_tick = 0;
        if (!m_animating || !isVisible()) return; // showEvent starts it again
        m_phase = (m_phase + 1) % kSpokes;
        update();
        scheduleTick();
    });
}

void ActivityIndicator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleTick();
}

void ActivityIndicator::paintEvent(QPaintEvent*)
{
    if (!m_animating && m_hidesWhenStopped) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    const double thickness = std::max(1.5, side / 12.0);
    const QColor base = m_color.isValid() ? m_color.resolved(this) : SystemColors::gray().resolved(this);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        QColor c = base;
        const int age = (m_phase - i + kSpokes) % kSpokes;
        // The spoke at m_phase has age 0 and full alpha, and the oldest keeps a quarter. At phase
        // 0, spoke 11 has age 1 and about 0.93, spoke 1 has age 11 and 0.25, so the tail trails
        // behind a clockwise turn.
        c.setAlphaF(base.alphaF() * (1.0 - 0.75 * age / double(kSpokes - 1)));
        painter.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        const double angle = 2.0 * M_PI * i / kSpokes;
        painter.drawLine(QPointF(std::sin(angle) * inner, -std::cos(angle) * inner),
                         QPointF(std::sin(angle) * (outer - thickness / 2), -std::cos(angle) * (outer - thickness / 2)));
    }
}

} // namespace ornivel
