#pragma once

#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/input/GestureRecognizer.h"

#include <memory>

namespace ornivel {

// A tap, or several in a row (a double tap): each finger goes down and up without moving more
// than kAllowableMovement, and the next tap starts within kMaximumTapInterval of the last release
// and near the first one. Recognised when the last required tap ends.
class TapGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;
    static constexpr double kMaximumTapDistance = 40;

    explicit TapGestureRecognizer(QWidget* view, int taps = 1);

    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = std::max(1, taps); }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = std::max(1, touches); }

    bool isContinuous() const override { return false; }
    bool isTracking() const override { return GestureRecognizer::isTracking() || m_taps > 0; }

protected:
    void pointerEvent(const PointerInput& input) override;
    void resetGesture() override;

private:
    int m_tapsRequired;
    int m_touchesRequired = 1;
    int m_taps = 0;
    int m_mostTouches = 0;
    bool m_down = false;
    QPointF m_firstTap;
    QPointF m_tapStart;
    std::unique_ptr<RepeatingTimer> m_wait;
};

} // namespace ornivel
