#pragma once

#include "platform/kit/GestureRecognizer.h"

namespace ornivel {

// Two fingers moving apart or together, Ctrl + wheel, or a touchpad pinch. scale() is the
// distance between the fingers relative to where the gesture began (or to the last setScale);
// velocity() is its change per second.
class PinchGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    // Fingers must change their distance this much before the pinch begins.
    static constexpr double kHysteresis = 4;

    explicit PinchGestureRecognizer(QWidget* view);

    double scale() const { return m_scale; }
    void setScale(double scale);
    double velocity() const { return m_velocity; }

    bool isContinuous() const override { return true; }
    bool acceptsContinuous(ContinuousInput::Kind kind) const override { return kind == ContinuousInput::Kind::Magnify; }

protected:
    void pointerEvent(const PointerInput& input) override;
    void continuousEvent(const ContinuousInput& input) override;
    void resetGesture() override;

private:
    void updateScale(double scale);

    double m_scale = 1.0;
    double m_velocity = 0;
    double m_lastTime = 0;
    double m_startDistance = 0;
    double m_baseDistance = 0;
    double m_baseScale = 1.0;
    double m_lastDistance = 0;
};

} // namespace ornivel
