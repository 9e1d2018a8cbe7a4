/*
 * Checks that a Result gives out its value or its error, with a null pointer for the side it does
 * not hold.
 */
#include "platform/core/Result.h"

#include <gtest/gtest.h>

using ornivel::PlatformError;
using ornivel::Result;

TEST(Result, HoldsEitherValueOrError)
{
    auto ok = Result<int>::success(7);
    ASSERT_TRUE(ok.isSuccess());
    EXPECT_EQ(ok.value(), 7);
    EXPECT_EQ(ok.errorIf(), nullptr);

    // The 5 is the code and "down" the message, both read back below.
    auto bad = Result<int>::failure(PlatformError{"http", 5, "down"});
    ASSERT_TRUE(bad.isFailure());
    EXPECT_EQ(bad.error().message, "down");
    EXPECT_EQ(bad.valueIf(), nullptr);
    EXPECT_NE(ok, bad);

    // map keeps the error and transforms only a value.
    EXPECT_EQ(ok.map([](int v) { return QString::number(v * 2); }).value(), "14");
    EXPECT_EQ(bad.map([](int v) { return v * 2; }).error().code, 5);
}
