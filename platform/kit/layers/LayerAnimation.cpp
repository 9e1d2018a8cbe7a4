/*
 * Computes what an animation shows at a fraction of its cycle, by blending the two ends or the
 * pair of keyframes around it.
 */
#include "platform/kit/layers/LayerAnimation.h"

#include <algorithm>

namespace ornivel {

LayerValue LayerAnimation::valueAt(double fraction, const LayerValue& start, const LayerValue& end) const
{
    const double t = std::clamp(fraction, 0.0, 1.0);
    if (values.isEmpty()) return interpolate(start, end, t);
    if (values.size() == 1) return values.first();
    QList<double> times = keyTimes;
    // Missing or mismatched times are replaced by even spacing: three values get 0, 0.5 and 1, so
    // t = 0.75 is halfway between the last two.
    if (times.size() != values.size()) {
        times.clear();
        for (int i = 0; i < values.size(); ++i) times << double(i) / double(values.size() - 1);
    }
    if (t <= times.first()) return values.first();
    for (int i = 1; i < values.size(); ++i) {
        if (t > times[i]) continue;
        const double span = times[i] - times[i - 1];
        const double local = span > 0 ? (t - times[i - 1]) / span : 1.0;
        return interpolate(values[i - 1], values[i], local);
    }
    return values.last();
}

} // namespace ornivel
