#include "platform/kit/input/PinchGestureRecognizer.h"

#include <QLineF>

namespace ornivel {

double PinchGestureRecognizer::measure(const QPointF& first, const QPointF& second, double) const
{
    return QLineF(first, second).length();
}

double PinchGestureRecognizer::valueFor(double base, double start, double current) const
{
    // Fingers that landed on one spot give no ratio to scale by.
    return start > 0 ? base * current / start : base;
}

} // namespace ornivel
