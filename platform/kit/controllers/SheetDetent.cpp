/*
 * Describes each resting height as a function of the largest height and evaluates it on request,
 * so that a detent follows a container that changes size.
 */
#include "platform/kit/controllers/SheetDetent.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

SheetDetent SheetDetent::medium()
{
    return SheetDetent(kMedium, [](double maximum) { return maximum * 0.5; });
}

SheetDetent SheetDetent::large()
{
    return SheetDetent(kLarge, [](double maximum) { return maximum; });
}

SheetDetent SheetDetent::custom(const QString& identifier, Resolver resolver)
{
    return SheetDetent(identifier, std::move(resolver));
}

SheetDetent SheetDetent::custom(const QString& identifier, double height)
{
    // The limit still applies later: a height of 500 resolves to 400 when the maximum is 400.
    return SheetDetent(identifier, [height](double) { return height; });
}

double SheetDetent::resolvedHeight(double maximumHeight) const
{
    const double maximum = std::max(0.0, maximumHeight);
    const double height = m_resolver ? m_resolver(maximum) : maximum;
    // Tested before the clamp, which would let NaN through.
    if (!std::isfinite(height)) return maximum;
    return std::clamp(height, 0.0, maximum);
}

} // namespace ornivel
