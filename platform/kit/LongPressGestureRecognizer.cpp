/*
 * Recognizes a press that is held in place, with a one-shot timer started by the first finger.
 * When the time is up, begin() checks the number of fingers and moves the state from Possible to
 * Began or Failed. Moving too far or lifting before that fails the gesture and, once it has begun,
 * the same events report Changed and Ended.
 */
#include "platform/kit/LongPressGestureRecognizer.h"

#include <QLineF>

namespace ornivel {

LongPressGestureRecognizer::LongPressGestureRecognizer(QWidget* view, double minimumPressDuration)
    : GestureRecognizer(view), m_duration(std::max(0.0, minimumPressDuration))
{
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
    // Fingers are counted when the time is up, not as they land, so with two required the second
    // may arrive during the wait.
    if (m_touchesDown != m_touchesRequired) {
        setState(GestureState::Failed);
        return;
    }
    setState(GestureState::Began);
}

void LongPressGestureRecognizer::pointerEvent(const PointerInput& input)
{
    const bool active = state() == GestureState::Began || state() == GestureState::Changed;
    // After the last finger lifts no points are left, so the location comes from the points that
    // changed.
    const QPointF at = centroid(input.points.isEmpty() ? input.changed : input.points);
    m_touchesDown = int(input.points.size());
    setNumberOfTouches(m_touchesDown);
    switch (input.phase) {
    case PointerInput::Phase::Began:
        if (state() != GestureState::Possible) break;
        setLocation(at);
        // The first finger sets the start point; one that joins while the timer runs leaves it
        // where it was.
        if (m_touchesDown == 1 || !m_timer) m_start = at;
        if (m_duration <= 0) {
            begin();
        } else if (!m_timer) {
            m_timer = std::make_unique<RepeatingTimer>(m_duration, false, [this](RepeatingTimer&) { begin(); }, this);
        }
        break;
    case PointerInput::Phase::Moved:
        setLocation(at);
        if (active) setState(GestureState::Changed);
        else if (state() == GestureState::Possible && QLineF(at, m_start).length() > m_allowable) setState(GestureState::Failed);
        break;
    case PointerInput::Phase::Ended:
        // Lifting one of several fingers does not end the gesture; the last one does.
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
