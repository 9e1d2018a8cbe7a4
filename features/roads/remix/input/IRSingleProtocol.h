#pragma once

namespace ornivel {

// The host of an embedded remix input (the remix result screen): it drives its own generate
// button from the input's validation.
class IRSingleProtocol {
public:
    virtual ~IRSingleProtocol() = default;
    virtual void generateAvailabilityChanged(bool enabled) = 0;
};

} // namespace ornivel
