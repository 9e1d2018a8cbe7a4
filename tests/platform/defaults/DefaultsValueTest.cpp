/*
 * Pins down the tagged JSON form of DefaultsValue in both directions. Encoding must write a type
 * name beside the value, and decoding must answer malformed input with a failure whose path leads
 * to the fault. The last test nests lists past the limit to show that depth, too, ends in an
 * ordinary failure.
 */
#include "platform/defaults/DefaultsValue.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

using ornivel::DefaultsValue;

TEST(DefaultsValue, TheFileFormKeepsTheTypeTag)
{
    EXPECT_EQ(DefaultsValue(true).toJson().dump(), R"({"type":"boolean","value":true})");
    EXPECT_EQ(DefaultsValue(1).toJson().dump(), R"({"type":"integer","value":1})");
    EXPECT_EQ(DefaultsValue(1.0).toJson().dump(), R"({"type":"number","value":1.0})");
    // The length is passed because the first byte is zero and would otherwise end the string; 00
    // ff becomes AP8= in base64.
    EXPECT_EQ(DefaultsValue(QByteArray("\x00\xff", 2)).toJson().dump(), R"({"type":"data","value":"AP8="})");
}

TEST(DefaultsValue, MalformedTaggedValuesFailWithThePathOfTheFault)
{
    // Paths start at the decoded root, so a root that is not an object gives the empty path.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type":"integer","value":"7"})", "value"},
        {R"({"type":"boolean","value":1})", "value"},
        {R"({"type":"integer"})", "value"},
        {R"({"value":1})", "type"},
        {R"({"type":"list","value":[{"type":"text","value":3}]})", "value[0].value"},
        {R"({"type":"map","value":{"k":{"type":"data","value":"@@"}}})", "value.k.value"},
        {R"(true)", ""},
    };
    for (const auto& [text, path] : cases) {
        SCOPED_TRACE(text);
        auto decoded = DefaultsValue::fromJson(ornivel::json::Value::parse(text));
        ASSERT_TRUE(decoded.isFailure());
        EXPECT_EQ(decoded.error().path.toStdString(), path);
    }
}

TEST(DefaultsValue, ValuesNestedDeeperThanTheLimitFailClearly)
{
    // Wraps an integer in depth lists without recursion: nested(2) is a list holding a list
    // holding 1. With the integer counted, maxDepth - 1 wraps make maxDepth levels, the deepest
    // form accepted.
    const auto nested = [](int depth) {
        ornivel::json::Value root = DefaultsValue(1).toJson();
        ornivel::json::Value* innermost = &root;
        for (int i = 0; i < depth; ++i) {
            ornivel::json::Value inner = std::move(*innermost);
            *innermost = ornivel::json::Value{{"type", "list"}, {"value", ornivel::json::Value::array()}};
            innermost = &(*innermost)["value"].emplace_back(std::move(inner));
        }
        return root;
    };
    EXPECT_TRUE(DefaultsValue::fromJson(nested(DefaultsValue::maxDepth - 1)).isSuccess());
    for (const int depth : {DefaultsValue::maxDepth, 15'000}) {
        const auto decoded = DefaultsValue::fromJson(nested(depth));
        ASSERT_TRUE(decoded.isFailure());
        EXPECT_TRUE(decoded.error().message.contains("nested deeper than")) << decoded.error().toString().toStdString();
    }
}
