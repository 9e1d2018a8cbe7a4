/*
 * Counts presses that go down and up nearly in place, and ends once enough have followed one
 * another. A press lasts from the first finger down to the last finger up, and between presses a
 * timer waits to fail the gesture. The tap count carries over until resetGesture() clears it.
 */
#include "platform/kit/input/TapGestureRecognizer.h"

#include "platform/kit/base/Accessibility.h"

#include <QLineF>

namespace ornivel {

TapGestureRecognizer::TapGestureRecognizer(QWidget* view, int taps) : GestureRecognizer(view), m_tapsRequired(std::max(1, taps))
{
    // Decided at construction only: changing the number of taps later does not repeat this call.
    if (m_tapsRequired == 1) Accessibility::becameControl(view);
}

void TapGestureRecognizer::resetGesture()
{
    m_taps = 0;
    m_mostTouches = 0;
    m_down = false;
    m_wait.reset();
}

void TapGestureRecognizer::pointerEvent(const PointerInput& input)
{
    if (state() != GestureState::Possible) return;
    const QPointF at = centroid(input.points.isEmpty() ? input.changed : input.points);
    switch (input.phase) {
    case PointerInput::Phase::Began:
        if (!m_down) {
            m_wait.reset();
            // Measured from the first tap, not the previous one, so a row cannot drift: taps at x
            // = 0, 30 and 60 fail at the third.
            if (m_taps > 0 && QLineF(at, m_firstTap).length() > kMaximumTapDistance) {
                setState(GestureState::Failed);
                return;
            }
            m_down = true;
            m_mostTouches = 0;
            m_tapStart = at;
            if (m_taps == 0) m_firstTap = at;
        }
        // Fingers may land one by one and none is left at the final release, so the highest count
        // is kept for the check there.
        m_mostTouches = std::max(m_mostTouches, int(input.points.size()));
        break;
    case PointerInput::Phase::Moved:
        if (m_down && QLineF(at, m_tapStart).length() > kAllowableMovement) setState(GestureState::Failed);
        break;
    case PointerInput::Phase::Ended:
        if (!m_down || !input.points.isEmpty()) break;
        m_down = false;
        if (m_mostTouches != m_touchesRequired) {
            setState(GestureState::Failed);
            return;
        }
        ++m_taps;
        setLocation(m_tapStart);
        setNumberOfTouches(m_mostTouches);
        if (m_taps >= m_tapsRequired) {
            setState(GestureState::Ended);
            return;
        }
        m_wait = std::make_unique<RepeatingTimer>(kMaximumTapInterval, false, [this](RepeatingTimer&) {
            if (state() == GestureState::Possible) setState(GestureState::Failed);
        }, this);
        break;
    case PointerInput::Phase::Cancelled:
        setState(GestureState::Failed);
        break;
    }
}

} // namespace ornivel
