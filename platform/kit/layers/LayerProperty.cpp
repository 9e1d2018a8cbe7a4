/*
 * Blends two property values of the same kind linearly, as numbers, points or colours.
 */
#include "platform/kit/layers/LayerProperty.h"

namespace ornivel {

LayerValue interpolate(const LayerValue& a, const LayerValue& b, double t)
{
    // Needed before the std::get calls below, which throw on a different kind. Colours mix per
    // channel, alpha included.
    if (a.index() != b.index()) return t < 0.5 ? a : b;
    if (const auto* x = std::get_if<double>(&a)) return *x + (std::get<double>(b) - *x) * t;
    if (const auto* p = std::get_if<QPointF>(&a)) return *p + (std::get<QPointF>(b) - *p) * t;
    const QColor& c0 = std::get<QColor>(a);
    const QColor& c1 = std::get<QColor>(b);
    auto mix = [t](float u, float v) { return u + (v - u) * float(t); };
    return QColor::fromRgbF(mix(c0.redF(), c1.redF()), mix(c0.greenF(), c1.greenF()), mix(c0.blueF(), c1.blueF()),
                            mix(c0.alphaF(), c1.alphaF()));
}

} // namespace ornivel
