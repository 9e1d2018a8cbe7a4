#pragma once

namespace ornivel {

class RotatingRoundDegreesView;

// What the rotation dial reports while a finger turns it.
class RotatingRoundDegreesViewDelegate {
public:
    virtual ~RotatingRoundDegreesViewDelegate() = default;
    virtual void degreesViewDidBeginRotating(RotatingRoundDegreesView& view) = 0;
    // Only for angles a drag produced.
    virtual void degreesViewDidRotateTo(RotatingRoundDegreesView& view, double degrees) = 0;
    virtual void degreesViewDidEndRotating(RotatingRoundDegreesView& view) = 0;
};

} // namespace ornivel
