/*
 * Recognises a quick stroke by comparing each movement with the place and time of the first press.
 * A press sets the start, movements then wait, fail or end the gesture, and resetGesture() lets
 * the next press set a new start. Success goes from Possible straight to Ended.
 */
#include "platform/kit/input/SwipeGestureRecognizer.h"

#include <cmath>

namespace ornivel {

SwipeGestureRecognizer::SwipeGestureRecognizer(QWidget* view, Directions directions)
    : GestureRecognizer(view), m_directions(directions)
{
}

void SwipeGestureRecognizer::resetGesture()
{
    m_started = false;
}

void SwipeGestureRecognizer::pointerEvent(const PointerInput& input)
{
    if (state() != GestureState::Possible) return;
    const QPointF at = GestureRecognizer::centroid(input.points.isEmpty() ? input.changed : input.points);
    switch (input.phase) {
    case PointerInput::Phase::Began:
        // Fingers landing later neither move the start nor restart the clock.
        if (!m_started) {
            m_started = true;
            m_start = at;
            m_startTime = now();
        }
        break;
    case PointerInput::Phase::Moved: {
        if (!m_started) break;
        if (now() - m_startTime > kMaximumDuration || int(input.points.size()) != m_touchesRequired) {
            setState(GestureState::Failed);
            break;
        }
        const QPointF d = at - m_start;
        // The larger axis wins, a tie counting as vertical, and y grows downwards: (60, 20) is a
        // Right stroke of length 60, (20, -60) an Up one.
        const bool horizontal = std::abs(d.x()) > std::abs(d.y());
        const double along = horizontal ? std::abs(d.x()) : std::abs(d.y());
        if (along < kMinimumDistance) break;
        const Direction direction = horizontal ? (d.x() > 0 ? Right : Left) : (d.y() > 0 ? Down : Up);
        if (!m_directions.testFlag(direction)) {
            setState(GestureState::Failed);
            break;
        }
        // Stored before the state changes, so the direction is already right once the state reads
        // Ended.
        m_recognized = direction;
        setLocation(at);
        setNumberOfTouches(int(input.points.size()));
        setState(GestureState::Ended);
        break;
    }
    case PointerInput::Phase::Ended:
        if (input.points.isEmpty()) setState(GestureState::Failed);
        break;
    case PointerInput::Phase::Cancelled:
        setState(GestureState::Failed);
        break;
    }
}

} // namespace ornivel
