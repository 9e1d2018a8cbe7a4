/*
 * Checks the text of a logged line through a temporary sink.
 */
#include "platform/core/Diagnostics.h"

#include <gtest/gtest.h>

#include <QStringList>

using ornivel::Diagnostics;

TEST(Diagnostics, LinesHaveTheFromFuncFormAndReachTheSink)
{
    QStringList lines;
    auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    Diagnostics::log("saveImage", "no access");
    // The sink refers to lines, so it must go before lines does.
    Diagnostics::setSink(previous);
    EXPECT_EQ(lines, QStringList{"From Func saveImage: no access"});
}
