#pragma once

#include <QPointF>
#include <QString>

namespace ornivel {

// The rotation dial's arithmetic: the angle of a finger about the centre, the change of one drag
// step, and the normalisation and clamping of the dial's degrees.
class DegreesDialMath {
public:
    static constexpr double kDeadZone = 10;

    // Clockwise degrees from straight up, 0 up to 360. Not defined at the centre itself.
    static double angleOf(const QPointF& point, const QPointF& centre);
    // Whether the point is within the dead zone around the centre (nothing turns there).
    static bool isInDeadZone(const QPointF& point, const QPointF& centre);
    // The change of degrees when the finger moves from previous to point.
    static double dragChange(const QPointF& previous, const QPointF& point, const QPointF& centre, bool clockwise);

    // A bound holds only when it is a normal number (NaN, infinities, subnormals and 0 mean none).
    static bool isBound(double value);
    // Normalised in mirror mode to -180 up to below 180, else to 0 up to 360 (360 stays); a value
    // that needed no normalisation is clamped to the bounds in force instead.
    static double normalized(double degrees, bool mirror, double rangeMin, double rangeMax);

    // The label of the tick at u degrees (0, 10, ... 350).
    static QString label(int u, bool mirror);
};

} // namespace ornivel
