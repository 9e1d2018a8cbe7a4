#pragma once

namespace ornivel {

// Told when a stroke begins (true) and when it has finished (false).
class ZoomableMaskViewDelegate {
public:
    virtual ~ZoomableMaskViewDelegate() = default;
    virtual void maskDrawingStateChanged(bool isDrawing) = 0;
};

} // namespace ornivel
