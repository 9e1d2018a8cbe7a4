#pragma once

#include <QColor>

namespace ornivel::ColorContrast {

// The relative luminance of a colour as the accessibility guidelines define it: 0 for black,
// 1 for white, its alpha ignored.
double relativeLuminance(const QColor& color);

// How far apart two colours are for the eye, from 1 (the same) to 21 (black on white). Text wants
// 4.5 or more against its background, a ring or an icon 3.
double ratio(const QColor& one, const QColor& other);

} // namespace ornivel::ColorContrast
