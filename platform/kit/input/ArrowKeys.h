#pragma once

#include <QPointF>

#include <optional>

class QEvent;
class QKeyEvent;

namespace ornivel {

// What an arrow key asks of what a canvas holds (a cursor, a frame): to move it by a step in view
// points, Shift giving the larger step, or with Ctrl to change its size by the step (wider to the
// right, taller downwards). Every other key, or other modifiers, asks nothing.
class ArrowKeys {
public:
    static constexpr double kStep = 4;
    static constexpr double kLargeStep = 32;

    struct Step {
        QPointF by;
        bool resizes = false;
        bool operator==(const Step&) const = default;
    };

    static std::optional<Step> step(const QKeyEvent& key);
    // Claims a shortcut override of one of step()'s keys, so that no shortcut takes it from the
    // focused view that asks; true when it did.
    static bool claimsShortcut(QEvent* event);
};

} // namespace ornivel
