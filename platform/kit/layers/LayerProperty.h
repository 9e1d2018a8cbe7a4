#pragma once

#include <QColor>
#include <QPointF>

#include <variant>

namespace ornivel {

// The properties of a layer that animations can drive, and their values.
enum class LayerProperty {
    Opacity,
    Position,       // the frame's centre, in the superlayer
    BackgroundColor,
    BorderWidth,
    BorderColor,
    CornerRadius,   // all four corners
    ShadowOpacity,
    Rotation,       // radians about the centre, clockwise
    Scale,
    StrokeStart,
    StrokeEnd,
    LineWidth,
    FillColor,
    StrokeColor,
};

using LayerValue = std::variant<double, QPointF, QColor>;

// The value a fraction t of the way from a to b; values of different kinds jump at the middle.
LayerValue interpolate(const LayerValue& a, const LayerValue& b, double t);

} // namespace ornivel
