#pragma once

#include "platform/core/Json.h"

#include <gtest/gtest.h>

namespace ornivel::test {

// The value of a result the test expects to succeed; a failure is reported with its error and
// gives a default value, so the test goes on instead of stopping at an assertion.
template <typename T>
T expectValue(const Result<T, json::Error>& result)
{
    if (result.isSuccess()) return result.value();
    ADD_FAILURE() << "unexpected failure: " << result.error().toString().toStdString();
    return T{};
}

template <typename T>
T decoded(const char* text)
{
    return expectValue(json::decode<T>(text));
}

} // namespace ornivel::test
