#pragma once

namespace ornivel {

// The input of a use case that takes none.
struct NoParams {
    bool operator==(const NoParams&) const = default;
};

} // namespace ornivel
