/*
 * Recognises a held press by timing it. The first finger starts a one-shot timer, and begin checks
 * the finger count when it fires; moving too far or lifting earlier fails the gesture. Once begun,
 * pointer events are passed on as Changed and Ended. A context menu event on the view takes a
 * shortcut that reports Began and Ended in one go, without timer or sequence.
 */
#include "platform/kit/input/LongPressGestureRecognizer.h"

#include "platform/kit/input/ContextMenuKeys.h"

#include <QContextMenuEvent>
#include <QLineF>
#include <QPointer>

namespace ornivel {

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view, double minimumPressDuration)
    : GestureRecognizer(view), m_duration(std::max(0.0, minimumPressDuration))
{
    ContextMenuKeys::install();
    if (view) view->installEventFilter(this);
}

bool LongPressGestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu && watched == view() && m_duration > 0) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (recognizeContextMenu(menu->pos())) {
            event->accept();
            return true;
        }
    }
    return GestureRecognizer::eventFilter(watched, event);
}

// Runs only while idle and outside a sequence, so commit resets the state to Possible right after
// Ended.
bool LongPressGestureRecognizer::recognizeContextMenu(const QPointF& at)
{
    QWidget* target = view();
    if (!isEnabled() || !target || !target->isEnabled() || state() != GestureState::Possible || isTracking()) return false;
    if (auto* d = delegate(); d && !d->gestureRecognizerShouldReceive(*this, at)) return false;
    setLocation(at);
    setNumberOfTouches(1);
    QPointer<LongPressGestureRecognizer> self(this);
    setState(GestureState::Began);
    // The actions have run even if one of them deleted this recognizer, so the menu event counts
    // as used.
    if (!self) return true;
    if (state() != GestureState::Began && state() != GestureState::Changed) return false;
    setState(GestureState::Ended);
    return true;
}

void LongPressGestureRecognizer::resetGesture()
{
    m_timer.reset();
    m_touchesDown = 0;
}

void LongPressGestureRecognizer::begin()
{
    m_timer.reset();
    if (state() != GestureState::Possible) return;
    if (m_touchesDown != m_touchesRequired) {
        setState(GestureState::Failed);
        return;
    }
    setState(GestureState::Began);
}

void LongPressGestureRecognizer::pointerEvent(const PointerInput& input)
{
    const bool active = state() == GestureState::Began || state() == GestureState::Changed;
    // When the last finger lifts, points is empty and the lifted position in changed is used
    // instead.
    const QPointF at = centroid(input.points.isEmpty() ? input.changed : input.points);
    m_touchesDown = int(input.points.size());
    setNumberOfTouches(m_touchesDown);
    switch (input.phase) {
    case PointerInput::Phase::Began:
        if (state() != GestureState::Possible) break;
        setLocation(at);
        if (m_touchesDown == 1 || !m_timer) m_start = at;
        if (m_duration <= 0) {
            begin();
        } else if (!m_timer) {
            m_timer = std::make_unique<RepeatingTimer>(m_duration, false, [this](RepeatingTimer&) { begin(); }, this);
        }
        break;
    case PointerInput::Phase::Moved:
        // The distance must exceed m_allowable: with the default 10, a move by (6, 8) is exactly
        // 10 and still holds, while (8, 8) is about 11.3 and fails.
        setLocation(at);
        if (active) setState(GestureState::Changed);
        else if (state() == GestureState::Possible && QLineF(at, m_start).length() > m_allowable) setState(GestureState::Failed);
        break;
    case PointerInput::Phase::Ended:
        // A lift that leaves fingers down ends nothing, but m_touchesDown is already lower, and
        // begin will compare that count.
        if (!input.points.isEmpty()) break;
        setLocation(at);
        m_timer.reset();
        if (active) setState(GestureState::Ended);
        else if (state() == GestureState::Possible) setState(GestureState::Failed);
        break;
    case PointerInput::Phase::Cancelled:
        m_timer.reset();
        setState(active ? GestureState::Cancelled : GestureState::Failed);
        break;
    }
}

} // namespace ornivel
