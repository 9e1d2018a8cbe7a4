#pragma once

namespace ornivel {

// What a stroke does to the mask: paint in its colour, or clear to full transparency.
enum ZqvLinePenMode : unsigned long { ZqvLinePenModeBrush = 0, ZqvLinePenModeEraser = 1 };

} // namespace ornivel
