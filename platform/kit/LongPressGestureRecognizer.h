#pragma once

#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/GestureRecognizer.h"

#include <memory>

namespace ornivel {

// A press held for minimumPressDuration without moving more than allowableMovement; it begins
// then (at once for a duration of 0), reports every later movement as Changed and ends when the
// finger lifts.
class LongPressGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    static constexpr double kDefaultMinimumPressDuration = 0.5;

    explicit LongPressGestureRecognizer(QWidget* view, double minimumPressDuration = kDefaultMinimumPressDuration);

    double minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(double seconds) { m_duration = std::max(0.0, seconds); }
    double allowableMovement() const { return m_allowable; }
    void setAllowableMovement(double points) { m_allowable = points; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = std::max(1, touches); }

    bool isContinuous() const override { return true; }

protected:
    void pointerEvent(const PointerInput& input) override;
    void resetGesture() override;

private:
    void begin();

    double m_duration;
    double m_allowable = 10;
    int m_touchesRequired = 1;
    QPointF m_start;
    int m_touchesDown = 0;
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace ornivel
