/*
 * Turns two fingers, or a touchpad's steps, into one value with a velocity. Fingers are measured
 * against a stored base and the value is worked out anew from it each time, while touchpad steps
 * build on the last value. Both paths go through update() before they set the state, so value and
 * velocity are current by then.
 */
#include "platform/kit/input/TwoFingerGestureRecognizer.h"

#include <cmath>

namespace ornivel {

TwoFingerGestureRecognizer::TwoFingerGestureRecognizer(QWidget* view, double identity)
    : GestureRecognizer(view), m_identity(identity), m_value(identity), m_baseValue(identity)
{
    view->setAttribute(Qt::WA_AcceptTouchEvents);
}

void TwoFingerGestureRecognizer::resetGesture()
{
    m_value = m_baseValue = m_identity;
    m_velocity = 0;
    m_tracking = false;
}

void TwoFingerGestureRecognizer::setValue(double value)
{
    if (!std::isfinite(value)) return;
    m_value = m_baseValue = value;
    // Value and measure are rebased together: if a pinch at distance 300 is set to 1, distance 330
    // then gives 1.1.
    m_baseMeasure = m_lastMeasure;
}

void TwoFingerGestureRecognizer::update(double value)
{
    const double t = now();
    const double dt = t - m_lastTime;
    // Needs the old value and time, so both are replaced only afterwards. Two updates at the same
    // instant give 0 instead of a division by zero.
    m_velocity = dt > 0 ? (value - m_value) / dt : 0;
    m_lastTime = t;
    m_value = value;
}

void TwoFingerGestureRecognizer::pointerEvent(const PointerInput& input)
{
    const bool active = isActive();
    setNumberOfTouches(int(input.points.size()));
    if (input.phase == PointerInput::Phase::Cancelled) {
        setState(active ? GestureState::Cancelled : GestureState::Failed);
        return;
    }
    if (input.points.size() < 2) {
        if (active) setState(GestureState::Ended);
        else if (input.points.isEmpty() && state() == GestureState::Possible) setState(GestureState::Failed);
        // A finger that lands again starts a fresh measurement; with one finger still down, a
        // gesture not yet begun stays Possible.
        m_tracking = false;
        return;
    }
    setLocation(centroid(input.points.mid(0, 2)));
    if (!m_tracking) {
        m_tracking = true;
        m_startMeasure = m_baseMeasure = m_lastMeasure = measure(input.points[0], input.points[1], 0);
        m_lastTime = now();
        return;
    }
    const double current = measure(input.points[0], input.points[1], m_lastMeasure);
    m_lastMeasure = current;
    if (active) {
        update(valueFor(m_baseValue, m_baseMeasure, current));
        setState(GestureState::Changed);
    } else if (state() == GestureState::Possible && std::abs(current - m_startMeasure) >= hysteresis()) {
        // The travel spent on the hysteresis counts: a pinch from distance 200 to 206 begins at
        // 1.03, not at 1.
        update(valueFor(m_baseValue, m_baseMeasure, current));
        setState(GestureState::Began);
    }
}

void TwoFingerGestureRecognizer::continuousEvent(const ContinuousInput& input)
{
    setLocation(input.position);
    setNumberOfTouches(2);
    switch (input.phase) {
    case ContinuousInput::Phase::Began:
        m_lastTime = now();
        m_value = m_baseValue = m_identity;
        update(step(m_identity, input));
        setState(GestureState::Began);
        break;
    case ContinuousInput::Phase::Changed:
        if (!isActive()) break;
        update(step(m_value, input));
        setState(GestureState::Changed);
        break;
    case ContinuousInput::Phase::Ended:
        if (isActive()) setState(GestureState::Ended);
        break;
    }
}

} // namespace ornivel
