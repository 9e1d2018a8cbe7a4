/*
 * Maps a time fraction to eased progress, treating a NaN or infinite fraction as the end of the
 * animation.
 */
#include "platform/kit/base/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

double easedProgress(AnimationCurve curve, double t)
{
    if (!std::isfinite(t)) t = 1.0;
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case AnimationCurve::Linear: return t;
    case AnimationCurve::EaseIn: return t * t;
    case AnimationCurve::EaseOut: return 1.0 - (1.0 - t) * (1.0 - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    case AnimationCurve::EaseInOut: return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
    }
    return t;
}

} // namespace ornivel
