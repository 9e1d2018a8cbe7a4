#pragma once

#include "platform/kit/input/GestureRecognizer.h"

namespace ornivel {

// A quick stroke in one of the allowed directions: the fingers travel kMinimumDistance mostly
// along that direction within kMaximumDuration. Recognised once, while the fingers are still down.
class SwipeGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
    Q_DECLARE_FLAGS(Directions, Direction)

    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    explicit SwipeGestureRecognizer(QWidget* view, Directions directions = Right);

    Directions direction() const { return m_directions; }
    void setDirection(Directions directions) { m_directions = directions; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = std::max(1, touches); }
    // The direction of the swipe that was recognised.
    Direction recognizedDirection() const { return m_recognized; }

    bool isContinuous() const override { return false; }

protected:
    void pointerEvent(const PointerInput& input) override;
    void resetGesture() override;

private:
    Directions m_directions;
    int m_touchesRequired = 1;
    Direction m_recognized = Right;
    bool m_started = false;
    QPointF m_start;
    double m_startTime = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeGestureRecognizer::Directions)

} // namespace ornivel
