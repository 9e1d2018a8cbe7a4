#pragma once

namespace ornivel {

// What the resizable outline asks of its owner: every drag step proposes a rectangle as layout
// constants relative to the owner's container (leading, top positive; trailing, bottom negative).
class ResizableViewDelegate {
public:
    virtual ~ResizableViewDelegate() = default;
    virtual void resizableViewDidBeginDragging() = 0;
    virtual void resizableViewDidProposeFrame(double leading, double trailing, double top, double bottom) = 0;
    virtual void resizableViewDidEndDragging() = 0;
};

} // namespace ornivel
