#pragma once

#include <cstdint>

namespace ornivel {

class ZqvDrawView;
class ZqvLine;

// Told when a stroke begins (state 1) and when it has finished. Main thread.
class ZqvDrawViewDelegate {
public:
    virtual ~ZqvDrawViewDelegate() = default;
    virtual void drawViewDrawingState(ZqvDrawView& view, std::uint8_t state) = 0;
    virtual void drawViewFinishDrawLine(ZqvDrawView& view, const ZqvLine& line) = 0;
};

} // namespace ornivel
