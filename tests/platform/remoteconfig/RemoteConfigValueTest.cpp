/*
 * Treats RemoteConfigValue as bytes with a source. fromJson and fromVariant turn a document member
 * or a property list value into those bytes, and the typed getters read them as text, answering
 * nullopt when the text has no such form. The original type is not remembered, so "5" reads as an
 * integer, as true and as 5.0.
 */
#include "platform/remoteconfig/RemoteConfigValue.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <QVariantList>
#include <QVariantMap>

#include <limits>

using namespace ornivel;
using Source = RemoteConfigValue::Source;

namespace {

RemoteConfigValue remote(const QByteArray& data)
{
    return RemoteConfigValue(data, Source::Remote);
}

} // namespace

TEST(RemoteConfigValueTest, DocumentMembersKeepTheirExactText)
{
    // A string loses its quotes, a number keeps its digits, and a list or object is written
    // without white space. 18446744073709551615 is 2^64 - 1, too large for qint64 and not exact as
    // a double, so it shows that large numbers are not rounded.
    struct Case { const char* member; QByteArray data; };
    const Case cases[] = {
        {R"("scribble")", "scribble"},
        {R"("")", ""},
        {"5", "5"},
        {"-7", "-7"},
        {"18446744073709551615", "18446744073709551615"},
        {"0.7", "0.7"},
        {"true", "true"},
        {"false", "false"},
        {R"([{"id": 1, "name": "Dusk"}])", R"([{"id":1,"name":"Dusk"}])"},
        {R"({"banned_words": []})", R"({"banned_words":[]})"},
    };
    for (const Case& c : cases) {
        const auto parsed = json::parse(c.member);
        ASSERT_TRUE(parsed) << c.member;
        const auto value = RemoteConfigValue::fromJson(parsed.value(), Source::Remote);
        ASSERT_TRUE(value) << c.member;
        EXPECT_EQ(value->dataValue(), c.data) << c.member;
        EXPECT_EQ(value->source(), Source::Remote);
    }
    EXPECT_FALSE(RemoteConfigValue::fromJson(json::Value(nullptr), Source::Remote)) << "null supplies nothing";
}

TEST(RemoteConfigValueTest, TypedFormsOfTheText)
{
    struct Case {
        QByteArray data;
        std::optional<qint64> integer;
        std::optional<bool> boolean;
        std::optional<double> number;
    };
    const auto none = std::nullopt;
    // Integers are cut toward zero, so -90.9 gives -90, and clamped to the qint64 range, so 1e30
    // gives the maximum. A number is true unless it is zero; words such as "FALSE" and "Yes" count
    // in any case but have no numeric form.
    const Case cases[] = {
        {"5", 5, true, 5.0},
        {" 60 ", 60, true, 60.0},
        {"0", 0, false, 0.0},
        {"-3", -3, true, -3.0},
        {"90.9", 90, true, 90.9},
        {"-90.9", -90, true, -90.9},
        {"1e30", std::numeric_limits<qint64>::max(), true, 1e30},
        {"-1e30", std::numeric_limits<qint64>::min(), true, -1e30},
        {"9223372036854775807", std::numeric_limits<qint64>::max(), true, 9223372036854775807.0},
        {"true", none, true, none},
        {"FALSE", none, false, none},
        {"Yes", none, true, none},
        {"off", none, false, none},
        {"scribble", none, none, none},
        {"", none, none, none},
        {"[1]", none, none, none},
    };
    for (const Case& c : cases) {
        const RemoteConfigValue value = remote(c.data);
        EXPECT_EQ(value.integerValue(), c.integer) << c.data.constData();
        EXPECT_EQ(value.boolValue(), c.boolean) << c.data.constData();
        EXPECT_EQ(value.numberValue(), c.number) << c.data.constData();
        // Only the numeric reading ignores outer spaces: " 60 " is 60 as an integer, but its
        // string keeps both spaces.
        EXPECT_EQ(value.stringValue(), QString::fromUtf8(c.data));
    }
    // Not finite: no integer, so an integer reader keeps its own fallback.
    EXPECT_EQ(remote("nan").integerValue(), std::nullopt);
    EXPECT_EQ(remote("inf").integerValue(), std::nullopt);
}

TEST(RemoteConfigValueTest, StaticValueHasNoTypedForm)
{
    const RemoteConfigValue value;
    EXPECT_TRUE(value.isStatic());
    EXPECT_EQ(value.dataValue(), QByteArray());
    // Even the string is missing here, whereas "scribble" from a remote source has a string though
    // it has no number or boolean.
    EXPECT_EQ(value.stringValue(), std::nullopt);
    EXPECT_EQ(value.integerValue(), std::nullopt);
    EXPECT_EQ(value.boolValue(), std::nullopt);
    EXPECT_EQ(value.numberValue(), std::nullopt);
}

TEST(RemoteConfigValueTest, DefaultsFromPropertyListValues)
{
    struct Case { QVariant variant; QByteArray data; };
    // Top-level bytes pass unchanged. JSON has no type for bytes, so inside a list they become
    // base64: "hi" turns into "aGk=".
    const Case cases[] = {
        {QVariant(QString("scribble")), "scribble"},
        {QVariant(qint64(120)), "120"},
        {QVariant(2.5), "2.5"},
        {QVariant(true), "true"},
        {QVariant(QByteArray("\x01\x02", 2)), QByteArray("\x01\x02", 2)},
        {QVariant(QVariantList{qint64(1), QString("a"), QByteArray("hi")}), R"([1,"a","aGk="])"},
        {QVariant(QVariantMap{{"keyword_list", QVariantList{QString("fox")}}}), R"({"keyword_list":["fox"]})"},
    };
    for (const Case& c : cases) {
        const auto value = RemoteConfigValue::fromVariant(c.variant, Source::Default);
        ASSERT_TRUE(value) << c.data.constData();
        EXPECT_EQ(value->dataValue(), c.data);
        EXPECT_EQ(value->source(), Source::Default);
    }
    // An invalid QVariant supplies nothing, as a JSON null does.
    EXPECT_FALSE(RemoteConfigValue::fromVariant(QVariant(), Source::Default));
}
