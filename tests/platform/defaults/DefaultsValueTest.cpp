#include "platform/defaults/DefaultsValue.h"

#include "platform/core/Json.h"

#include <gtest/gtest.h>

using ornivel::DefaultsValue;

TEST(DefaultsValue, TheFileFormKeepsTheTypeTag)
{
    EXPECT_EQ(DefaultsValue(true).toJson().dump(), R"({"type":"boolean","value":true})");
    EXPECT_EQ(DefaultsValue(1).toJson().dump(), R"({"type":"integer","value":1})");
    EXPECT_EQ(DefaultsValue(1.0).toJson().dump(), R"({"type":"number","value":1.0})");
    EXPECT_EQ(DefaultsValue(QByteArray("\x00\xff", 2)).toJson().dump(), R"({"type":"data","value":"AP8="})");
}

TEST(DefaultsValue, MalformedTaggedValuesFailWithThePathOfTheFault)
{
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
