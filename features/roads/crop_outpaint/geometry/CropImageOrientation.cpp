/*
 * Maps the four quarter turns to angles and steps from one turn to the next. The two angle tables
 * must agree, and the two step functions must stay inverses of each other, so a new value has to
 * be added to all four switches.
 */
#include "features/roads/crop_outpaint/geometry/CropImageOrientation.h"

#include <numbers>

namespace ornivel {

double orientationAngle(CropImageOrientation orientation)
{
    switch (orientation) {
    case CropImageOrientation::up: return 0;
    case CropImageOrientation::down: return std::numbers::pi;
    // Three quarters of a turn forward rather than one back, so the angles stay within 0 up to a
    // full turn.
    case CropImageOrientation::left: return 1.5 * std::numbers::pi;
    case CropImageOrientation::right: return 0.5 * std::numbers::pi;
    }
    // Reached only by a value outside the enumerators, which is treated as upright.
    return 0;
}

double orientationDegrees(CropImageOrientation orientation)
{
    switch (orientation) {
    case CropImageOrientation::up: return 0;
    case CropImageOrientation::down: return 180;
    case CropImageOrientation::left: return 270;
    case CropImageOrientation::right: return 90;
    }
    return 0;
}

// Each step takes 90 degrees off, wrapping at 0: up 0, left 270, down 180, right 90, up again.
CropImageOrientation orientationTurnedLeft(CropImageOrientation orientation)
{
    switch (orientation) {
    case CropImageOrientation::up: return CropImageOrientation::left;
    case CropImageOrientation::left: return CropImageOrientation::down;
    case CropImageOrientation::down: return CropImageOrientation::right;
    case CropImageOrientation::right: return CropImageOrientation::up;
    }
    return CropImageOrientation::up;
}

CropImageOrientation orientationTurnedRight(CropImageOrientation orientation)
{
    switch (orientation) {
    case CropImageOrientation::up: return CropImageOrientation::right;
    case CropImageOrientation::right: return CropImageOrientation::down;
    case CropImageOrientation::down: return CropImageOrientation::left;
    case CropImageOrientation::left: return CropImageOrientation::up;
    }
    return CropImageOrientation::up;
}

} // namespace ornivel
