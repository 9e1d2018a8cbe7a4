#include "platform/kit/input/RotationGestureRecognizer.h"

#include <cmath>

namespace ornivel {

double RotationGestureRecognizer::measure(const QPointF& first, const QPointF& second, double previous) const
{
    const QPointF v = second - first;
    const double angle = std::atan2(v.y(), v.x());
    // Follow the angle continuously so that a turn past half a circle keeps counting.
    return previous + std::remainder(angle - previous, 2 * M_PI);
}

} // namespace ornivel
