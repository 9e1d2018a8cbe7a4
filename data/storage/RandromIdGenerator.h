#pragma once

#include <QString>

namespace ornivel {

class RandromIdGenerator {
public:
    virtual ~RandromIdGenerator() = default;
    // The standard text form of a new UUID: 36 characters, upper-case hexadecimal, 8-4-4-4-12.
    virtual QString generate() = 0;
};

} // namespace ornivel
