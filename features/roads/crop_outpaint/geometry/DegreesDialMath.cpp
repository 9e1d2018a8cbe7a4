/*
 * Turns finger positions into dial degrees and keeps those degrees in range. angleOf() measures
 * one position, dragChange() subtracts two such angles, and normalized() wraps or clamps a total.
 * All are pure functions.
 */
#include "features/roads/crop_outpaint/geometry/DegreesDialMath.h"

#include <cmath>
#include <numbers>

namespace ornivel {

double DegreesDialMath::angleOf(const QPointF& p, const QPointF& c)
{
    const double dy = p.y() - c.y();
    double a = 0;
    if (dy == 0) a = (c.x() - p.x()) >= 0 ? 90 : -90;
    else a = std::atan((c.x() - p.x()) / dy) * 180 / std::numbers::pi;
    // atan covers only half a turn, so the quadrant supplies the rest: right of the centre gives
    // -90 + 180 = 90, left of it 90 + 180 = 270.
    if (p.x() >= c.x() && p.y() < c.y()) return a;
    if (p.x() > c.x() && p.y() >= c.y()) return a + 180;
    if (p.x() <= c.x() && p.y() >= c.y()) return a + 180;
    return a + 360;
}

bool DegreesDialMath::isInDeadZone(const QPointF& p, const QPointF& c)
{
    return std::abs(c.x() - p.x()) < kDeadZone && std::abs(c.y() - p.y()) < kDeadZone;
}

double DegreesDialMath::dragChange(const QPointF& b, const QPointF& p, const QPointF& c, bool clockwise)
{
    double from = angleOf(b, c);
    double to = angleOf(p, c);
    if (!clockwise) {
        from = 360 - from;
        to = 360 - to;
    }
    double change = std::fmod(from, 360) - std::fmod(to, 360);
    // Above the centre a step may cross the jump between 360 and 0. Clockwise from 350 to 10, the
    // difference of 340 becomes -20.
    if (b.y() < c.y() && p.y() < c.y()) {
        if (clockwise) {
            if (b.x() < c.x() && p.x() >= c.x()) change -= 360;
            else if (b.x() >= c.x() && p.x() < c.x()) change += 360;
        } else {
            if (b.x() <= c.x() && p.x() > c.x()) change += 360;
            else if (b.x() > c.x() && p.x() <= c.x()) change -= 360;
        }
    }
    return change;
}

bool DegreesDialMath::isBound(double value)
{
    return std::isnormal(value);
}

double DegreesDialMath::normalized(double d, bool mirror, double rangeMin, double rangeMax)
{
    // The wrapping branches return at once, so their results skip the bounds. In mirror mode 190
    // becomes -170.
    if (mirror && d >= 180) {
        const double r = std::fmod(d, 360);
        return r < 180 ? r : r - 360;
    }
    if (mirror && d < -180) {
        const double r = std::fmod(d, 360);
        return r >= -180 ? r : r + 360;
    }
    if (!mirror && d > 360) return std::fmod(d, 360);
    if (!mirror && d < 0) return 360 + std::fmod(d, 360);
    const bool hasMin = isBound(rangeMin);
    const bool hasMax = isBound(rangeMax);
    // Contradictory bounds are both ignored.
    if (hasMin && hasMax && rangeMax < rangeMin) return d;
    if (hasMin && d < rangeMin) d = rangeMin;
    if (hasMax && d > rangeMax) d = rangeMax;
    return d;
}

QString DegreesDialMath::label(int u, bool mirror)
{
    return QString::number(mirror && u >= 180 ? u - 360 : u);
}

} // namespace ornivel
