#pragma once

#include <QList>
#include <QPointF>

namespace ornivel {

// Input as recognizers receive it, in the coordinates of the recognizer's view.
//
// Pointer: fingers, or the left mouse button as one finger. points are those still down after
// the event; changed are those that began, moved or lifted with it.
struct PointerInput {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    QList<QPointF> points;
    QList<QPointF> changed;
};

// Continuous input without fingers on the view: the wheel or touchpad scroll (a two-finger pan),
// Ctrl + wheel and touchpad pinches (magnify), Ctrl + Shift + wheel and touchpad rotation.
struct ContinuousInput {
    enum class Kind { Scroll, Magnify, Rotate };
    enum class Phase { Began, Changed, Ended };
    Kind kind = Kind::Scroll;
    Phase phase = Phase::Began;
    QPointF position;
    QPointF translation;  // Scroll: how far two fingers moved (down and right are positive)
    double scale = 1.0;   // Magnify: factor of this step
    double rotation = 0;  // Rotate: radians of this step, clockwise positive
};

} // namespace ornivel
