#pragma once

#include "platform/kit/input/TwoFingerGestureRecognizer.h"

namespace ornivel {

// Two fingers moving apart or together, Ctrl + wheel, or a touchpad pinch. scale() is the
// distance between the fingers relative to where the gesture began (or to the last setScale);
// velocity() is its change per second.
class PinchGestureRecognizer : public TwoFingerGestureRecognizer {
    Q_OBJECT
public:
    // Fingers must change their distance this much before the pinch begins.
    static constexpr double kHysteresis = 4;

    explicit PinchGestureRecognizer(QWidget* view) : TwoFingerGestureRecognizer(view, 1.0) {}

    double scale() const { return value(); }
    void setScale(double scale) { setValue(scale); }

    bool acceptsContinuous(ContinuousInput::Kind kind) const override { return kind == ContinuousInput::Kind::Magnify; }

protected:
    double measure(const QPointF& first, const QPointF& second, double previous) const override;
    double hysteresis() const override { return kHysteresis; }
    double valueFor(double base, double start, double current) const override;
    double step(double value, const ContinuousInput& input) const override { return value * input.scale; }
};

} // namespace ornivel
