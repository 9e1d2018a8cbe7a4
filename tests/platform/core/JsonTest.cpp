/*
 * Checks the JSON layer from text to typed value and back: parsing, strict decoding, encoding,
 * form fields and the line printed for text that is not JSON. Many cases are table rows that pair
 * an input with an exact expected text, so a decoded value and an error with its path can be
 * compared in the same way, as strings. The two record types give the reader and the writer nested
 * lists and optionals to work through. The last test looks at what reaches the diagnostics sink.
 */
#include "platform/core/Diagnostics.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace json = ornivel::json;
using ornivel::Result;

namespace {

// A text that does not parse marks the test as failed without stopping it. The caller then goes on
// with a default Value, since gtest's ASSERT macros cannot be used in a function that returns
// something.
json::Value parsed(const char* text)
{
    auto value = json::parse(text);
    EXPECT_TRUE(value.isSuccess()) << text;
    return value.isSuccess() ? value.value() : json::Value();
}

// Decodes text as T and describes the outcome: the value's JSON text, or "error <path>: <message>".
template <typename T>
QString outcome(const char* text)
{
    // T alone decides what is accepted: the text true gives "true" for bool and an error for
    // qint64.
    auto decoded = json::fromValue<T>(parsed(text));
    // A failure at the root has no path, so 7.5 read as qint64 gives "error expected an integer,
    // found a fraction", while a bad second list entry gives "error [1]: ...".
    if (!decoded) return QStringLiteral("error ") + decoded.error().toString();
    // The encoded text is taken without a check, so T's values must be ones that can be encoded,
    // which rules out NaN and infinity.
    return QString::fromUtf8(json::encode(decoded.value()).value());
}

// Both members are optional, so {} is a valid entry and is written back as {}.
struct NestedTag {
    std::optional<QString> name;
    std::optional<QStringList> tags;

    static Result<NestedTag, json::Error> fromJson(const json::Value& value)
    {
        // The reader gathers the outcome: a read fills its member or records a failure, and
        // result() hands out the record or that failure. The reads therefore need no checks of
        // their own.
        json::Reader r(value);
        NestedTag tag;
        r.optional("name", tag.name);
        r.optional("tags", tag.tags);
        return r.result(std::move(tag));
    }
    // An empty optional leaves its key out instead of writing null.
    json::Value toJson() const { return json::Writer().setIfPresent("name", name).setIfPresent("tags", tags).object(); }
    bool operator==(const NestedTag&) const = default;
};

struct Catalogue {
    qint64 id = 0;
    // Unsigned, because 18446744073709551615 lies above the largest qint64.
    std::optional<quint64> seed;
    std::optional<QList<NestedTag>> data;

    static Result<Catalogue, json::Error> fromJson(const json::Value& value)
    {
        json::Reader r(value);
        Catalogue catalogue;
        // The order of the reads decides what is reported when several keys are bad, since the
        // reader keeps the first failure.
        r.required("id", catalogue.id);
        r.optional("seed", catalogue.seed);
        r.optional("data", catalogue.data);
        return r.result(std::move(catalogue));
    }
    json::Value toJson() const
    {
        return json::Writer().set("id", id).setIfPresent("seed", seed).setIfPresent("data", data).object();
    }
    // Lets whole lists be compared below. It goes member by member, so NestedTag needs an equality
    // of its own.
    bool operator==(const Catalogue&) const = default;
};

} // namespace

TEST(Json, ScalarReadsAreStrict)
{
    struct Case {
        const char* text;
        std::function<QString(const char*)> read;
        QString expected;
    };
    const auto i64 = outcome<qint64>;
    const auto u64 = outcome<quint64>;
    const auto i32 = outcome<int>;
    // Ranges are tried at their edges: 9223372036854775807 is the largest qint64 and one more
    // fails. 7.0 passes as an integer because its fraction is zero, and 1e39 fits a double but not
    // a float, which ends near 3.4e38.
    const Case cases[] = {
        {"27", i64, "27"},
        {"-27", i64, "-27"},
        {"7.0", i64, "7"},
        {"7.5", i64, "error expected an integer, found a fraction"},
        {"\"7\"", i64, "error expected an integer, found a text"},
        {"true", i64, "error expected an integer, found a truth value"},
        {"9223372036854775807", i64, "9223372036854775807"},
        {"9223372036854775808", i64, "error integer out of range"},
        {"-9223372036854775808", i64, "-9223372036854775808"},
        {"18446744073709551615", u64, "18446744073709551615"},
        {"18446744073709551616", u64, "error integer out of range"},
        {"-1", u64, "error integer out of range"},
        {"2147483648", i32, "error integer out of range"},
        {"1e300", i64, "error integer out of range"},
        {"9", outcome<float>, "9.0"},
        {"0.7", outcome<float>, "0.7"},
        {"1e39", outcome<float>, "error number out of range"},
        {"\"9.5\"", outcome<double>, "error expected a number, found a text"},
        {"true", outcome<bool>, "true"},
        {"1", outcome<bool>, "error expected a truth value, found an integer"},
        {"\"caf\\u00e9\"", outcome<QString>, "\"caf\xc3\xa9\""},
        {"null", outcome<QString>, "error expected a text, found null"},
        {"{}", outcome<QStringList>, "error expected a list, found an object"},
        {"[\"a\", 2]", outcome<QStringList>, "error [1]: expected a text, found an integer"},
        {"[\"a\", null]", outcome<QStringList>, "error [1]: expected a text, found null"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.expected) << c.text;
}

TEST(Json, FloatsAndDoublesAreWrittenInTheirShortestForm)
{
    // Widened to a double, 0.7f is about 0.69999998808, so the text has to come from the float's
    // own digits.
    EXPECT_EQ(json::encode(json::toValue(0.7f)).value(), "0.7");
    EXPECT_EQ(json::encode(json::toValue(9.5f)).value(), "9.5");
    // The sum is not the double nearest to 0.3, so a text that reads back exactly needs 17 digits.
    EXPECT_EQ(json::encode(json::toValue(0.1 + 0.2)).value(), "0.30000000000000004");
    EXPECT_EQ(json::shortestText(0.7f), "0.7");
    // Unlike encode, which writes a float of 9 as 9.0, this drops the fraction of a whole number.
    EXPECT_EQ(json::shortestText(7.0), "7");
    EXPECT_EQ(json::shortestText(1e21), "1e+21");
    // The written double reads back as the very same float.
    for (float f : {0.7f, 1.0f / 3.0f, 3.4028235e38f, 1e-45f})
        EXPECT_EQ(static_cast<float>(json::exactDouble(f)), f);
}

TEST(Json, RecordsDecodeStrictlyWithThePathOfTheFailure)
{
    struct Case {
        const char* text;
        QString expected;
    };
    // Expected texts have their keys in alphabetical order, data before id, although toJson sets
    // id first. Seed with a capital is another key than seed and so counts as unknown. For the
    // required id, null is the same as missing.
    const Case cases[] = {
        {R"({"id": 3, "seed": 18446744073709551615, "data": [{"name": "a", "tags": ["x"]}]})",
         R"({"data":[{"name":"a","tags":["x"]}],"id":3,"seed":18446744073709551615})"},
        // Unknown keys are ignored; null and missing optionals are absent and not written.
        {R"({"id": 3, "Seed": 5, "seed": null, "data": [{}], "extra": {"deep": [1]}})", R"({"data":[{}],"id":3})"},
        {R"({"seed": 1})", "error id: missing"},
        {R"({"id": null})", "error id: missing"},
        {R"({"id": 7.5})", "error id: expected an integer, found a fraction"},
        {R"({"id": 1, "seed": -4})", "error seed: integer out of range"},
        {R"({"id": 1, "data": [{"name": "a"}, {"tags": ["x", 3]}]})", "error data[1].tags[1]: expected a text, found an integer"},
        {R"({"id": 1, "data": {"name": "a"}})", "error data: expected a list, found an object"},
        {R"([{"id": 1}])", "error expected an object, found a list"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Catalogue>(c.text), c.expected) << c.text;

    // One bad entry fails a whole list; the path starts at the entry.
    auto list = json::decode<QList<Catalogue>>(R"([{"id": 1}, {"id": "2"}])");
    // Stops here on a success, as the next line reads the error.
    ASSERT_TRUE(list.isFailure());
    EXPECT_EQ(list.error().toString(), "[1].id: expected an integer, found a text");
    // An empty list is a value, not a failure.
    EXPECT_EQ(json::decode<QList<Catalogue>>("[]").value(), QList<Catalogue>());
}

TEST(Json, ReaderKeepsTheFirstFailureAndClearsDefaultsOfMissingOptionals)
{
    const json::Value object = parsed(R"({"a": "x", "b": "y"})");
    json::Reader r(object);
    qint64 a = 0;
    std::optional<qint64> b;
    // Starts with a value, so that the check below can tell a cleared optional from one left
    // alone.
    std::optional<qint64> c = 20;
    r.optional("c", c);
    EXPECT_FALSE(c.has_value());
    // This read and the next both fail, as a and b hold texts. The error still names a, so the
    // later failure does not replace the earlier one.
    r.required("a", a);
    r.optional("b", b);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error().toString(), "a: expected an integer, found a text");
}

TEST(Json, ParseAndEncodeFailuresAreErrors)
{
    EXPECT_TRUE(json::parse("{\"a\": 1").isFailure());
    EXPECT_TRUE(json::parse("").isFailure());
    EXPECT_TRUE(json::parse("[1E400]").isFailure()) << "a number beyond a double";
    // Text that does not parse has no value to point into, so the path is empty.
    EXPECT_EQ(json::decode<qint64>("not json").error().path, "");

    // The braces build an object whose list holds 1.0 and NaN. JSON has no way to write NaN, and
    // as entries count from 0 the path is list[1]. The infinity further down is itself the root,
    // hence its empty path.
    json::Value value = {{"list", {1.0, std::nan("")}}};
    auto encoded = json::encode(value);
    ASSERT_TRUE(encoded.isFailure());
    EXPECT_EQ(encoded.error().path, "list[1]");
    EXPECT_EQ(json::encode(json::toValue(INFINITY)).error().path, "");
}

// The lengths are given by hand because a QByteArray made from a C string alone would end before
// the first NUL: "123\0" with length 4 keeps it.
TEST(Json, ANulByteAnywhereIsNotJson)
{
    // The parser would stop at the NUL and take what came before it for the whole text.
    const QByteArray cases[] = {
        QByteArray("123\0", 4),
        QByteArray("{\"a\": 1}\0", 9),
        QByteArray("[1]\0[2]", 7),
        QByteArray(" \0", 2),
        QByteArray("[\"a\0b\"]", 7),
    };
    for (const QByteArray& text : cases) {
        // Percent-encoding shows the NUL as %00, where a C string would simply end.
        SCOPED_TRACE(text.toPercentEncoding().toStdString());
        const auto parsed = json::parse(text);
        // The streamed part runs just when the assertion fails, which is when there is a value to
        // dump.
        ASSERT_TRUE(parsed.isFailure()) << parsed.value().dump();
        EXPECT_TRUE(parsed.error().message.startsWith("not JSON")) << parsed.error().message.toStdString();
    }
    EXPECT_TRUE(json::parse("[\"a\\u0000b\"]").isSuccess()) << "an escaped NUL is a character of the string";
}

TEST(Json, FormFieldsGiveTheTextOfEveryValueKind)
{
    // The C++ type chosen for a number matters: the seed fits no signed 64-bit type, and 0.7f has
    // to come out as 0.7, not with the digits of the widened double.
    json::Value object = json::Writer()
                             .set("style_id", qint64(27))
                             .set("cfg", 9.5f)
                             .set("strength", 0.7f)
                             .set("whole", 7.0)
                             .set("steps", -3)
                             .set("seed", quint64(18446744073709551615ull))
                             .set("on", true)
                             .set("off", false)
                             .set("prompt", QStringLiteral(" a \"cat\" \u00e9 "))
                             .setIfPresent("negative_prompt", std::optional<QString>())
                             .object();
    // This key is in the object and is dropped by toFormFields, while negative_prompt was not
    // added in the first place. Neither is among the expected fields.
    object["explicit_null"] = nullptr;

    auto fields = json::toFormFields(object);
    ASSERT_TRUE(fields.isSuccess());
    // Truth values become 1 and 0, and 7.0 loses its fraction. The prompt goes out as it is, with
    // its outer spaces and without added quotes or escapes.
    const QList<json::FormField> expected = {
        {"cfg", "9.5"},      {"off", "0"},        {"on", "1"},
        {"prompt", QStringLiteral(" a \"cat\" \u00e9 ")},
        {"seed", "18446744073709551615"},          {"steps", "-3"},
        {"strength", "0.7"}, {"style_id", "27"},  {"whole", "7"},
    };
    EXPECT_EQ(fields.value(), expected);
}

TEST(Json, FormFieldsRefuseWhatCannotBeEncoded)
{
    EXPECT_TRUE(json::toFormFields(json::Writer().set("cfg", NAN).object()).isFailure());
    EXPECT_TRUE(json::toFormFields(json::Value::array()).isFailure());
    EXPECT_EQ(json::toFormFields(json::Value::object()).value(), QList<json::FormField>());
    // Null has no text form, in line with the null field left out above.
    EXPECT_EQ(json::textForm(json::Value()), std::nullopt);
}

TEST(Json, NestingDeeperThanTheLimitIsAClearErrorNotACrash)
{
    // For depth 2 this gives [[1]] or {"a":{"a":1}}.
    const auto nested = [](int depth, char open, char close) {
        QByteArray text;
        for (int i = 0; i < depth; ++i) text += open == '{' ? QByteArray("{\"a\":") : QByteArray(1, open);
        text += "1";
        return text + QByteArray(depth, close);
    };
    for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
        EXPECT_TRUE(json::parse(nested(json::maxDepth, open, close)).isSuccess());
        // The limit itself still passes and one level more fails. The 20'000 must stay above
        // maxDepth for these checks to hold.
        for (const int depth : {json::maxDepth + 1, 20'000}) {
            const auto parsed = json::parse(nested(depth, open, close));
            ASSERT_TRUE(parsed.isFailure());
            EXPECT_TRUE(parsed.error().message.contains(QString("nested deeper than %1 levels").arg(json::maxDepth)))
                << parsed.error().message.toStdString();
        }
    }
    // Brackets inside texts are no nesting.
    EXPECT_TRUE(json::parse("[\"" + QByteArray(20'000, '[') + "\\\"\"]").isSuccess());

    // A value built in code may nest deeper; it is refused, not written.
    json::Value deep = json::Value::array();
    json::Value* innermost = &deep;
    // emplace_back returns the new child, so the pointer goes one level down in each round without
    // recursion. An array gets a single child, so nothing that innermost points at is moved later.
    for (int i = 0; i < 20'000; ++i) innermost = &innermost->emplace_back(json::Value::array());
    const auto encoded = json::encode(deep);
    ASSERT_TRUE(encoded.isFailure());
    EXPECT_TRUE(encoded.error().message.contains("nested deeper"));
}

TEST(JsonObjectFromText, TextThatIsNotJsonPrintsTheParsersMessageWithoutTheText)
{
    QStringList lines;
    auto previous = ornivel::Diagnostics::setSink([&](const QString& line) { lines << line; });
    // Valid JSON of another kind, such as a list or a text, gives no object and prints nothing. A
    // line is printed just for text that does not parse.
    const struct {
        const char* text;
        bool object;
        bool printed;
    } cases[] = {
        {R"({"code": 1201})", true, false},
        {"[1, 2]", false, false},
        {"\"a string\"", false, false},
        {"a secret-word lantern at dusk", false, true},
        {R"({"code": secret-word})", false, true},
        {"<html><title>secret-word</title></html>", false, true},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so the count below belongs to this row's call.
        lines.clear();
        EXPECT_EQ(json::objectFromText(QString::fromUtf8(c.text)).has_value(), c.object) << c.text;
        ASSERT_EQ(lines.size(), c.printed ? 1 : 0) << c.text;
        if (!c.printed) continue;
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("From Func toJSONDictionary(): not JSON: "))) << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(QStringLiteral("syntax error"))) << lines.first().toStdString();
        // Each row that prints has secret in its text, so a message quoting its input would be
        // caught here.
        EXPECT_FALSE(lines.first().contains(QStringLiteral("secret"))) << lines.first().toStdString();
    }
    ornivel::Diagnostics::setSink(previous);
}
