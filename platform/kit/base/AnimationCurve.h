#pragma once

namespace ornivel {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// The eased progress of a curve at time fraction t (clamped to 0..1).
double easedProgress(AnimationCurve curve, double t);

} // namespace ornivel
