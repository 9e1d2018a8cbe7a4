/*
 * Tracks a drag as two points, m_origin and m_current, whose difference is the translation.
 * Fingers arrive through pointerEvent, which uses their centroid and begins after kHysteresis of
 * movement; scroll steps arrive through continuousEvent, which adds them to m_current and asks to
 * begin at once. Both record timed samples, from which velocity is worked out.
 */
#include "platform/kit/input/PanGestureRecognizer.h"

#include <QLineF>

namespace ornivel {

PanGestureRecognizer::PanGestureRecognizer(QWidget* view) : GestureRecognizer(view) {}

bool PanGestureRecognizer::acceptsContinuous(ContinuousInput::Kind kind) const
{
    return kind == ContinuousInput::Kind::Scroll && inRange(2);
}

void PanGestureRecognizer::resetGesture()
{
    m_samples.clear();
    m_touches = 0;
    m_origin = m_current = m_start = QPointF();
    m_scrolling = false;
}

QPointF PanGestureRecognizer::translation(const QWidget* widget) const
{
    if (!widget || !view() || widget == view()) return translation();
    const QPointF a = widget->mapFromGlobal(view()->mapToGlobal(m_origin));
    const QPointF b = widget->mapFromGlobal(view()->mapToGlobal(m_current));
    return b - a;
}

// Moves the origin, not the current point. With m_current at x = 130, setting 0 puts the origin at
// 130, and a move to 140 then reads 10.
void PanGestureRecognizer::setTranslation(const QPointF& translation)
{
    m_origin = m_current - translation;
}

// Two samples are kept however old they are. After a pause longer than kVelocityWindow, the end of
// a scroll leaves two samples at the same position, so the velocity is zero.
void PanGestureRecognizer::sample()
{
    const double t = now();
    m_samples.append({t, m_current});
    while (m_samples.size() > 2 && t - m_samples.first().first > kVelocityWindow) m_samples.removeFirst();
}

// Average speed over the kept samples: from x = 100 to x = 120 in 0.05 s gives 400 points per
// second.
QPointF PanGestureRecognizer::velocity() const
{
    if (m_samples.size() < 2) return {};
    const auto& first = m_samples.first();
    const auto& last = m_samples.last();
    const double dt = last.first - first.first;
    if (dt <= 0) return {};
    return (last.second - first.second) / dt;
}

void PanGestureRecognizer::pointerEvent(const PointerInput& input)
{
    const bool active = state() == GestureState::Began || state() == GestureState::Changed;
    const int touches = int(input.points.size());
    const QPointF at = centroid(input.points);
    m_scrolling = false;
    switch (input.phase) {
    case PointerInput::Phase::Began:
    case PointerInput::Phase::Moved:
        if (touches == 0) break;
        // With origin 100 and current 130, a second finger that shifts the centroid to 180 moves
        // the origin to 150, so the translation stays 30. The samples are dropped so that the
        // shift doesn't count as speed.
        if (touches != m_touches) {
            // A finger more or less: keep the translation where it was instead of jumping.
            if (m_touches == 0) m_start = m_origin = at;
            else m_origin += at - m_current;
            m_touches = touches;
            m_current = at;
            m_samples.clear();
        }
        m_current = at;
        sample();
        setLocation(at);
        setNumberOfTouches(touches);
        if (input.phase == PointerInput::Phase::Began) break;
        if (active) {
            // With too many fingers the pan stays active and keeps tracking, but reports nothing.
            if (touches > m_max) break;
            setState(GestureState::Changed);
        } else if (state() == GestureState::Possible && inRange(touches) &&
                   QLineF(m_current, m_start).length() >= kHysteresis) {
            setState(GestureState::Began);
        }
        break;
    case PointerInput::Phase::Ended:
        // An active pan goes on only while at least m_min fingers remain; one that hasn't begun
        // waits until the last finger lifts.
        if (touches > 0 && (!active || touches >= m_min)) {
            if (touches != m_touches) {
                m_origin += at - m_current;
                m_current = at;
                m_touches = touches;
            }
            break;
        }
        if (active) setState(GestureState::Ended);
        else if (state() == GestureState::Possible) setState(GestureState::Failed);
        break;
    case PointerInput::Phase::Cancelled:
        setState(active ? GestureState::Cancelled : GestureState::Failed);
        break;
    }
}

void PanGestureRecognizer::continuousEvent(const ContinuousInput& input)
{
    setLocation(input.position);
    setNumberOfTouches(2);
    switch (input.phase) {
    case ContinuousInput::Phase::Began:
        m_scrolling = true;
        m_samples.clear();
        // The first step already counts, so the translation at Began equals that step.
        m_start = m_origin = m_current = input.position;
        m_current += input.translation;
        sample();
        setState(GestureState::Began);
        break;
    case ContinuousInput::Phase::Changed:
        // If Began was refused or is held, later steps are ignored.
        if (state() != GestureState::Began && state() != GestureState::Changed) break;
        m_current += input.translation;
        sample();
        setState(GestureState::Changed);
        break;
    case ContinuousInput::Phase::Ended:
        // After a pause the fingers have stopped; a touchpad's own end keeps the speed of the flick.
        sample();
        if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
        break;
    }
}

} // namespace ornivel
