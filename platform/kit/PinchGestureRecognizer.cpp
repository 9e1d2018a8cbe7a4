/*
 * Turns the distance between two fingers, or a stream of magnify events, into a scale and its
 * velocity. For fingers the scale is the base scale times the current distance over the base
 * distance, and setScale() moves that base. For magnify events each step multiplies the scale so
 * far. Both paths go through updateScale() before the state changes, so observers of the state
 * read the new values.
 */
#include "platform/kit/PinchGestureRecognizer.h"

#include <QLineF>

#include <cmath>

namespace ornivel {

PinchGestureRecognizer::PinchGestureRecognizer(QWidget* view) : GestureRecognizer(view)
{
    // Qt delivers touch events only to widgets that ask for them.
    view->setAttribute(Qt::WA_AcceptTouchEvents);
}

void PinchGestureRecognizer::resetGesture()
{
    m_scale = m_baseScale = 1.0;
    m_velocity = 0;
    m_startDistance = m_baseDistance = m_lastDistance = 0;
}

void PinchGestureRecognizer::setScale(double scale)
{
    if (!std::isfinite(scale)) return;
    m_scale = m_baseScale = scale;
    // Later movement is measured from here. With the fingers 200 apart, setScale(1) and then a
    // distance of 300 gives 1 * 300 / 200 = 1.5.
    m_baseDistance = m_lastDistance;
}

void PinchGestureRecognizer::updateScale(double scale)
{
    const double t = now();
    const double dt = t - m_lastTime;
    // Needs the old scale and time, so both are replaced afterwards. Two updates at the same
    // instant give 0 instead of a division by zero.
    m_velocity = dt > 0 ? (scale - m_scale) / dt : 0;
    m_lastTime = t;
    m_scale = scale;
}

void PinchGestureRecognizer::pointerEvent(const PointerInput& input)
{
    const bool active = state() == GestureState::Began || state() == GestureState::Changed;
    setNumberOfTouches(int(input.points.size()));
    if (input.phase == PointerInput::Phase::Cancelled) {
        setState(active ? GestureState::Cancelled : GestureState::Failed);
        return;
    }
    // One finger left ends a running pinch but does not fail a waiting one, since the second may
    // still come down. Clearing the start distance makes the next pair measure afresh.
    if (input.points.size() < 2) {
        if (active) setState(GestureState::Ended);
        else if (input.points.isEmpty() && state() == GestureState::Possible) setState(GestureState::Failed);
        m_startDistance = 0;
        return;
    }
    const double distance = QLineF(input.points[0], input.points[1]).length();
    setLocation(centroid(input.points.mid(0, 2)));
    m_lastDistance = distance;
    if (m_startDistance <= 0) {
        m_startDistance = m_baseDistance = distance;
        m_lastTime = now();
        return;
    }
    if (m_baseDistance <= 0) return;
    if (active) {
        updateScale(m_baseScale * distance / m_baseDistance);
        setState(GestureState::Changed);
    } else if (state() == GestureState::Possible && std::abs(distance - m_startDistance) >= kHysteresis) {
        // The distance that was needed to begin counts too: fingers that start 100 apart begin at
        // 104 with a scale of 1.04, not 1.
        updateScale(m_baseScale * distance / m_baseDistance);
        setState(GestureState::Began);
    }
}

void PinchGestureRecognizer::continuousEvent(const ContinuousInput& input)
{
    setLocation(input.position);
    setNumberOfTouches(2);
    switch (input.phase) {
    case ContinuousInput::Phase::Began:
        m_lastTime = now();
        m_scale = m_baseScale = 1.0;
        updateScale(input.scale);
        setState(GestureState::Began);
        break;
    case ContinuousInput::Phase::Changed:
        if (state() != GestureState::Began && state() != GestureState::Changed) break;
        // Steps are factors, so two of 1.1 make 1.21. Building on m_scale also honours a
        // setScale() made in between.
        updateScale(m_scale * input.scale);
        setState(GestureState::Changed);
        break;
    case ContinuousInput::Phase::Ended:
        if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
        break;
    }
}

} // namespace ornivel
