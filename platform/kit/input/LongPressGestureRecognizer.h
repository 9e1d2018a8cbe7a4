#pragma once

#include "platform/dispatch/RepeatingTimer.h"
#include "platform/kit/input/GestureRecognizer.h"

#include <memory>

namespace ornivel {

// A press held for minimumPressDuration without moving more than allowableMovement; it begins
// then (at once for a duration of 0), reports every later movement as Changed and ends when the
// finger lifts. What a press held opens opens from a context menu too (a right-click, the Menu
// key or Shift+F10 on the focused view): the gesture begins and ends at once where the menu was
// asked for. One of no duration drives a drag and leaves the context menu alone.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    // False when the gesture could not begin (disabled, under way, refused by the delegate).
    bool recognizeContextMenu(const QPointF& at);

    double m_duration;
    double m_allowable = 10;
    int m_touchesRequired = 1;
    QPointF m_start;
    int m_touchesDown = 0;
    std::unique_ptr<RepeatingTimer> m_timer;
};

} // namespace ornivel
