#pragma once

#include "platform/kit/input/GestureRecognizer.h"

namespace ornivel {

// The common part of the pinch and the rotation: two fingers tracked from where they first land,
// a hysteresis before the gesture begins, the touchpad's own continuous gestures, and a value with
// its velocity. A subclass says what it measures between the fingers and how measurements and
// touchpad steps make its value.
class TwoFingerGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    double velocity() const { return m_velocity; }
    bool isContinuous() const override { return true; }

protected:
    explicit TwoFingerGestureRecognizer(QWidget* view, double identity);

    double value() const { return m_value; }
    // Restarts counting from the given value at the fingers' present position.
    void setValue(double value);

    // The quantity between the two fingers, following the previous one where it wraps.
    virtual double measure(const QPointF& first, const QPointF& second, double previous) const = 0;
    virtual double hysteresis() const = 0;
    // The value once the measure went from `start` to `current` after `base` was set.
    virtual double valueFor(double base, double start, double current) const = 0;
    // The value after one step of a touchpad gesture.
    virtual double step(double value, const ContinuousInput& input) const = 0;

    void pointerEvent(const PointerInput& input) override;
    void continuousEvent(const ContinuousInput& input) override;
    void resetGesture() override;

private:
    void update(double value);
    bool isActive() const { return state() == GestureState::Began || state() == GestureState::Changed; }

    const double m_identity;
    double m_value;
    double m_velocity = 0;
    double m_lastTime = 0;
    bool m_tracking = false;
    double m_startMeasure = 0;
    double m_baseMeasure = 0;
    double m_baseValue;
    double m_lastMeasure = 0;
};

} // namespace ornivel
