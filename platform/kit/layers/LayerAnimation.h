#pragma once

#include "platform/kit/base/AnimationCurve.h"
#include "platform/kit/layers/LayerProperty.h"

#include <QList>

#include <functional>
#include <limits>
#include <optional>

namespace ornivel {

// An animation of one layer property, run on the dispatch scheduler. A basic animation goes from
// `from` (the value shown when it starts, when absent) to `to` (the layer's own value, when
// absent); a keyframe animation runs through `values` at `keyTimes` (fractions 0..1 of the
// duration; evenly spaced when absent). The curve shapes each cycle (each half, when it
// autoreverses). The animation only shows: the layer's own value stays as set, and shows again
// when the animation is removed, unless removedOnCompletion is false, which keeps the last value
// shown. With animations off, one cycle runs to its end at once, however often it would repeat.
struct LayerAnimation {
    static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

    LayerProperty property = LayerProperty::Opacity;
    std::optional<LayerValue> from;
    std::optional<LayerValue> to;
    QList<LayerValue> values;
    QList<double> keyTimes;
    double duration = 0.25;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::Linear;
    double repeatCount = 1;
    bool autoreverses = false;
    bool removedOnCompletion = true;
    std::function<void(bool finished)> completion;

    static LayerAnimation basic(LayerProperty property, std::optional<LayerValue> from, std::optional<LayerValue> to,
                                double duration)
    {
        LayerAnimation a;
        a.property = property;
        a.from = std::move(from);
        a.to = std::move(to);
        a.duration = duration;
        return a;
    }
    static LayerAnimation keyframes(LayerProperty property, QList<LayerValue> values, QList<double> keyTimes, double duration)
    {
        LayerAnimation a;
        a.property = property;
        a.values = std::move(values);
        a.keyTimes = std::move(keyTimes);
        a.duration = duration;
        return a;
    }

    // The value at a fraction of one cycle, between the given ends (for a basic animation).
    LayerValue valueAt(double fraction, const LayerValue& start, const LayerValue& end) const;
};

} // namespace ornivel
