/*
 * Checks that PassthroughSubject keeps nothing: a subscriber gets only what is sent after its sink
 * call, so b misses "one", and an equal repeat is delivered again.
 */
#include "tests/support/PassthroughSubject.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace ornivel;

TEST(PassthroughSubject, PassesOnlyWhatIsSentAfterSubscribing)
{
    PassthroughSubject<QString> subject;
    subject.send("before");
    QStringList a, b;
    auto subA = subject.sink([&](const QString& v) { a << v; });
    subject.send("one");
    auto subB = subject.sink([&](const QString& v) { b << v; });
    subject.send("two");
    subject.send("two");
    EXPECT_EQ(a, (QStringList{"one", "two", "two"}));
    EXPECT_EQ(b, (QStringList{"two", "two"}));
}
