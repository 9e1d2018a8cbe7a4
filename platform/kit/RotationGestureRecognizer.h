#pragma once

#include "platform/kit/GestureRecognizer.h"

namespace ornivel {

// Two fingers turning about each other, Ctrl + Shift + wheel, or a touchpad rotation. rotation()
// is the turn in radians since the gesture began (or since setRotation), clockwise positive.
class RotationGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    // The fingers must turn this far (radians) before the rotation begins.
    static constexpr double kHysteresis = 0.05;

    explicit RotationGestureRecognizer(QWidget* view);

    double rotation() const { return m_rotation; }
    void setRotation(double radians);
    double velocity() const { return m_velocity; }

    bool isContinuous() const override { return true; }
    bool acceptsContinuous(ContinuousInput::Kind kind) const override { return kind == ContinuousInput::Kind::Rotate; }

protected:
    void pointerEvent(const PointerInput& input) override;
    void continuousEvent(const ContinuousInput& input) override;
    void resetGesture() override;

private:
    void updateRotation(double rotation);

    double m_rotation = 0;
    double m_velocity = 0;
    double m_lastTime = 0;
    bool m_tracking = false;
    double m_startAngle = 0;
    double m_baseAngle = 0;
    double m_baseRotation = 0;
    double m_lastAngle = 0;
};

} // namespace ornivel
