#pragma once

#include "platform/kit/input/TwoFingerGestureRecognizer.h"

namespace ornivel {

// Two fingers turning about each other, Ctrl + Shift + wheel, or a touchpad rotation. rotation()
// is the turn in radians since the gesture began (or since setRotation), clockwise positive.
class RotationGestureRecognizer : public TwoFingerGestureRecognizer {
    Q_OBJECT
public:
    // The fingers must turn this far (radians) before the rotation begins.
    static constexpr double kHysteresis = 0.05;

    explicit RotationGestureRecognizer(QWidget* view) : TwoFingerGestureRecognizer(view, 0.0) {}

    double rotation() const { return value(); }
    void setRotation(double radians) { setValue(radians); }

    bool acceptsContinuous(ContinuousInput::Kind kind) const override { return kind == ContinuousInput::Kind::Rotate; }

protected:
    double measure(const QPointF& first, const QPointF& second, double previous) const override;
    double hysteresis() const override { return kHysteresis; }
    double valueFor(double base, double start, double current) const override { return base + (current - start); }
    double step(double value, const ContinuousInput& input) const override { return value + input.rotation; }
};

} // namespace ornivel
