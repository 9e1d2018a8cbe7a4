/*
 * Turns the angle of the line between two fingers, or a stream of rotate events, into a rotation
 * in radians and its velocity. Finger angles are unwrapped into a running value, so the rotation
 * can grow past a full turn, and setRotation() moves the base it is measured from. Rotate events
 * add their steps to the rotation so far. updateRotation() runs before each change of state to
 * Began or Changed, so observers read the new values.
 */
#include "platform/kit/RotationGestureRecognizer.h"

#include <cmath>

namespace ornivel {

namespace {

// The smallest signed difference of two angles.
double angleDelta(double to, double from)
{
    // The result lies between minus and plus half a turn: from 3.1 to -3.1 the plain difference is
    // -6.2, but the short way round is about 0.083.
    double d = std::remainder(to - from, 2 * M_PI);
    return d;
}

} // namespace

RotationGestureRecognizer::RotationGestureRecognizer(QWidget* view) : GestureRecognizer(view)
{
    view->setAttribute(Qt::WA_AcceptTouchEvents);
}

void RotationGestureRecognizer::resetGesture()
{
    m_rotation = m_baseRotation = m_velocity = 0;
    // The angles need no reset, because the next event with two fingers overwrites them while
    // tracking is off.
    m_tracking = false;
}

void RotationGestureRecognizer::setRotation(double radians)
{
    if (!std::isfinite(radians)) return;
    m_rotation = m_baseRotation = radians;
    // Later turning is measured from the last finger angle, so the rotation goes on from the value
    // just set without a jump.
    m_baseAngle = m_lastAngle;
}

void RotationGestureRecognizer::updateRotation(double rotation)
{
    const double t = now();
    const double dt = t - m_lastTime;
    // Uses the previous rotation and time, so it must come before they are replaced.
    m_velocity = dt > 0 ? (rotation - m_rotation) / dt : 0;
    m_lastTime = t;
    m_rotation = rotation;
}

void RotationGestureRecognizer::pointerEvent(const PointerInput& input)
{
    const bool active = state() == GestureState::Began || state() == GestureState::Changed;
    setNumberOfTouches(int(input.points.size()));
    if (input.phase == PointerInput::Phase::Cancelled) {
        setState(active ? GestureState::Cancelled : GestureState::Failed);
        return;
    }
    if (input.points.size() < 2) {
        if (active) setState(GestureState::Ended);
        else if (input.points.isEmpty() && state() == GestureState::Possible) setState(GestureState::Failed);
        m_tracking = false;
        return;
    }
    const QPointF v = input.points[1] - input.points[0];
    // y grows downward in widget coordinates, so the angle increases as the fingers turn clockwise
    // on the screen.
    const double angle = std::atan2(v.y(), v.x());
    setLocation(centroid(input.points.mid(0, 2)));
    // The first event with two fingers only records where they are; turning is measured from the
    // next one on.
    if (!m_tracking) {
        m_tracking = true;
        m_startAngle = m_baseAngle = m_lastAngle = angle;
        m_lastTime = now();
        return;
    }
    // Follow the angle continuously so that a turn past half a circle keeps counting.
    const double unwrapped = m_lastAngle + angleDelta(angle, m_lastAngle);
    // Kept unwrapped: after 3.1, a raw angle of -3.1 is stored as about 3.18, and the next
    // difference is taken from there.
    m_lastAngle = unwrapped;
    const double turned = m_baseRotation + (unwrapped - m_baseAngle);
    if (active) {
        updateRotation(turned);
        setState(GestureState::Changed);
    } else if (state() == GestureState::Possible && std::abs(unwrapped - m_startAngle) >= kHysteresis) {
        // The turn that was needed to pass the threshold is part of the first reported rotation.
        updateRotation(turned);
        setState(GestureState::Began);
    }
}

void RotationGestureRecognizer::continuousEvent(const ContinuousInput& input)
{
    setLocation(input.position);
    setNumberOfTouches(2);
    switch (input.phase) {
    case ContinuousInput::Phase::Began:
        m_lastTime = now();
        m_rotation = m_baseRotation = 0;
        updateRotation(input.rotation);
        setState(GestureState::Began);
        break;
    case ContinuousInput::Phase::Changed:
        if (state() != GestureState::Began && state() != GestureState::Changed) break;
        // Each event carries a step, not a total: 0.1 followed by 0.2 gives 0.3.
        updateRotation(m_rotation + input.rotation);
        setState(GestureState::Changed);
        break;
    case ContinuousInput::Phase::Ended:
        if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
        break;
    }
}

} // namespace ornivel
