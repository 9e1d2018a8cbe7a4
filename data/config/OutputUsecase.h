#pragma once

namespace ornivel {

// A use case that takes nothing and gives one value.
template <typename Output>
class OutputUsecase {
public:
    virtual ~OutputUsecase() = default;
    virtual Output execute() const = 0;
};

} // namespace ornivel
