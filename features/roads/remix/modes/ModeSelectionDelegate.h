#pragma once

namespace ornivel {

struct Mode;

// The host of the mode list: the remix input or the remix edit sheet.
class ModeSelectionDelegate {
public:
    virtual ~ModeSelectionDelegate() = default;
    virtual void didSelectMode(const Mode& mode) = 0;
};

} // namespace ornivel
