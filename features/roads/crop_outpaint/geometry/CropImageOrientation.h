#pragma once

namespace ornivel {

// The crop canvas's quarter turns.
enum class CropImageOrientation { up, down, left, right };

// Radians used by every transform of the canvas, and the same turn in degrees.
double orientationAngle(CropImageOrientation orientation);
double orientationDegrees(CropImageOrientation orientation);
// Turning left: up, left, down, right, up. Turning right: the other way round.
CropImageOrientation orientationTurnedLeft(CropImageOrientation orientation);
CropImageOrientation orientationTurnedRight(CropImageOrientation orientation);

} // namespace ornivel
