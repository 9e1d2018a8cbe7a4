#pragma once

#include <QRect>

namespace ornivel {

// The bounds of the app's key window, or the zero rectangle when there is none. Its width is the
// distance the side menu slides.
QRect keyWindowBounds();

} // namespace ornivel
