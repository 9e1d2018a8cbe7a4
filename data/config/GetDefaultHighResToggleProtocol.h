#pragma once

namespace ornivel {

// Remote configuration "default_resolution_toggle": the first state of the high-resolution switch;
// true before any configuration. Read synchronously, anew on every call; never fails.
class GetDefaultHighResToggleProtocol {
public:
    virtual ~GetDefaultHighResToggleProtocol() = default;
    virtual bool execute() const = 0;
};

} // namespace ornivel
