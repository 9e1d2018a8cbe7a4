#include "platform/kit/views/KeyboardCursor.h"

#include "platform/kit/base/Accessibility.h"
#include "platform/kit/input/ArrowKeys.h"
#include "platform/kit/views/ScrollModel.h"
#include "platform/kit/views/ZoomCanvasView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ornivel {

KeyboardCursor::KeyboardCursor(ZoomCanvasView* canvas) : QObject(canvas), m_canvas(canvas)
{
    canvas->setFocusPolicy(Qt::StrongFocus);
    canvas->installEventFilter(this);
    Accessibility::setRole(canvas, Accessibility::Role::Canvas);
}

void KeyboardCursor::setPosition(const QPointF& contentPoint)
{
    m_position = clamped(contentPoint);
    m_placedIn = m_canvas->contentSize();
    refresh();
}

QPointF KeyboardCursor::position() const
{
    ensurePlaced();
    return m_position;
}

void KeyboardCursor::ensurePlaced() const
{
    // A new content (another picture) starts the cursor in its middle again.
    const QSizeF content = m_canvas->contentSize();
    if (content == m_placedIn) return;
    m_placedIn = content;
    m_position = QPointF(content.width() / 2, content.height() / 2);
}

void KeyboardCursor::setDiameter(std::function<double()> diameter)
{
    m_diameter = std::move(diameter);
    refresh();
}

QPointF KeyboardCursor::clamped(const QPointF& contentPoint) const
{
    const QSizeF content = m_canvas->contentSize();
    return QPointF(std::clamp(contentPoint.x(), 0.0, std::max(0.0, content.width())),
                   std::clamp(contentPoint.y(), 0.0, std::max(0.0, content.height())));
}

void KeyboardCursor::refresh()
{
    if (m_shown) m_canvas->update();
}

void KeyboardCursor::moveBy(const QPointF& viewStep)
{
    // The step is measured on screen; the position is kept on the content.
    ensurePlaced();
    const QPointF from = m_canvas->mapFromContent(m_position);
    const QPointF to = clamped(m_canvas->mapToContent(from + viewStep));
    if (to == m_position) return;
    m_position = to;
    keepInSight();
    if (m_pressed) emit dragged(m_position);
    refresh();
}

void KeyboardCursor::keepInSight()
{
    // A zoomed content scrolls along, so that the cursor never leaves the view.
    const QRectF sight = QRectF(m_canvas->rect()).marginsRemoved(QMarginsF(kSightMargin, kSightMargin, kSightMargin, kSightMargin));
    if (sight.isEmpty()) return;
    const QPointF at = m_canvas->mapFromContent(m_position);
    const QPointF shift(at.x() < sight.left() ? at.x() - sight.left() : at.x() > sight.right() ? at.x() - sight.right() : 0,
                        at.y() < sight.top() ? at.y() - sight.top() : at.y() > sight.bottom() ? at.y() - sight.bottom() : 0);
    if (shift.isNull()) return;
    ScrollModel& scroll = m_canvas->scrollModel();
    scroll.setContentOffset(scroll.clamped(scroll.contentOffset() + shift));
}

void KeyboardCursor::release()
{
    if (!m_pressed) return;
    m_pressed = false;
    emit released(m_position);
}

bool KeyboardCursor::keyPressed(const QKeyEvent& key)
{
    if (const std::optional<ArrowKeys::Step> arrow = ArrowKeys::step(key)) {
        // A cursor has no size to change.
        if (arrow->resizes) return false;
        m_shown = true;
        moveBy(arrow->by);
        return true;
    }
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key.key() == Qt::Key_Space) {
        m_shown = true;
        // A held Space repeats its press; only the first one counts.
        if (!key.isAutoRepeat() && !m_pressed) {
            ensurePlaced();
            m_pressed = true;
            emit pressed(m_position);
        }
        refresh();
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        m_shown = true;
        if (!key.isAutoRepeat() && !m_pressed) {
            ensurePlaced();
            emit pressed(m_position);
            emit released(m_position);
        }
        refresh();
        return true;
    }
    return false;
}

bool KeyboardCursor::keyReleased(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_Space || key.isAutoRepeat()) return false;
    release();
    return true;
}

void KeyboardCursor::paintOver(QEvent* event)
{
    // The canvas paints first, through every other filter; the ring goes over what it painted.
    m_painting = true;
    QCoreApplication::sendEvent(m_canvas, event);
    m_painting = false;
    if (!m_shown || !m_canvas->hasFocus() || m_canvas->contentSize().isEmpty()) return;
    ensurePlaced();
    const QPointF at = m_canvas->mapFromContent(m_position);
    const double diameter = std::max(8.0, m_diameter ? m_diameter() : 0.0);
    QPainter painter(m_canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A dark ring inside a light one shows on any picture.
    painter.setPen(QPen(QColor(0, 0, 0, 200), 3));
    painter.drawEllipse(at, diameter / 2, diameter / 2);
    painter.setPen(QPen(QColor(255, 255, 255, 230), 1.5));
    painter.drawEllipse(at, diameter / 2, diameter / 2);
    painter.drawLine(at - QPointF(3, 0), at + QPointF(3, 0));
    painter.drawLine(at - QPointF(0, 3), at + QPointF(0, 3));
}

bool KeyboardCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_canvas || m_painting) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: return keyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: return keyReleased(*static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        // The canvas's keys are its own while it has the focus, whatever shortcut they make.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const std::optional<ArrowKeys::Step> arrow = ArrowKeys::step(*key);
        if ((arrow && !arrow->resizes) || (plain && key->key() == Qt::Key_Space)) key->accept();
        return false;
    }
    case QEvent::FocusIn:
        // Shown when the keyboard brought the focus; a click shows the mouse's own pointer.
        m_shown = static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason;
        m_canvas->update();
        return false;
    case QEvent::FocusOut:
    case QEvent::Hide:
        release();
        m_shown = false;
        m_canvas->update();
        return false;
    case QEvent::MouseButtonPress:
        // The keys go on from where the mouse was last pressed.
        ensurePlaced();
        m_position = clamped(m_canvas->mapToContent(static_cast<QMouseEvent*>(event)->position()));
        if (std::exchange(m_shown, false)) m_canvas->update();
        return false;
    case QEvent::Paint:
        paintOver(event);
        return true;
    default: return false;
    }
}

} // namespace ornivel
