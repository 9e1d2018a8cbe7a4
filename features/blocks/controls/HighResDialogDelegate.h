#pragma once

namespace ornivel {

// Who presented the high-resolution notice. The notice only checks that one is set: closing a
// notice nobody presents any more changes no session flag.
class HighResDialogDelegate {
public:
    virtual ~HighResDialogDelegate() = default;
};

} // namespace ornivel
