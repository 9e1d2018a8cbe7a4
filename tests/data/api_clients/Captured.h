#pragma once

#include "tests/support/EventLoop.h"

#include <functional>
#include <optional>

namespace ornivel::test {

// What one completion received, and how often it ran.
template <typename R>
struct Captured {
    int calls = 0;
    std::optional<R> result;

    std::function<void(R)> completion()
    {
        return [this](R r) {
            ++calls;
            result = std::move(r);
        };
    }
    bool wait(int timeoutMs = 20000) { return runUntil([this] { return calls > 0; }, timeoutMs); }
};

} // namespace ornivel::test
