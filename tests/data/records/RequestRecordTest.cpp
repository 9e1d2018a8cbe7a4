/*
 * Checks what request records send, both as JSON and as form fields. Each test fills a record,
 * calls toJson and passes the result to json::encode or toFormFields, then compares text or
 * values. Together they fix the defaults, the keys left out, the pictures that stay outside the
 * JSON, the exact range of seeds and the refusal of numbers that are not finite.
 */
#include "data/records/ArtRequest.h"
#include "data/records/FeedbackRequest.h"
#include "data/records/IPSingleRequest.h"
#include "data/records/IRSingleRequest.h"
#include "data/records/UnclipRequest.h"
#include "data/records/VariateApiParameters.h"
#include "data/records/feedbackFeature.h"
#include "data/records/feedbackType.h"
#include "platform/core/Json.h"
#include "tests/data/records/Decoded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ornivel;
using ornivel::test::expectValue;

namespace {

json::Value parsed(const char* text)
{
    return expectValue(json::parse(text));
}

QList<json::FormField> fields(const json::Value& object)
{
    return expectValue(json::toFormFields(object));
}

} // namespace

TEST(RequestRecords, NewRequestsEncodeTheirDefaultsAndNoAbsentKey)
{
    struct Case {
        const char* name;
        json::Value encoded;
        const char* expected;
    };
    // Whole objects are compared, so an extra key fails as surely as a wrong default. A new
    // ArtRequest, for instance, has 20 steps but no seed, style_id or negative_prompt.
    const Case cases[] = {
        {"ArtRequest", ArtRequest().toJson(),
         R"({"model_version": 1, "prompt": "", "cfg": 9.5, "high_res_results": 0, "aspect_ratio": "1:1", "steps": 20})"},
        {"UnclipRequest", UnclipRequest().toJson(),
         R"({"model_version": 1, "prompt": "", "height": 768, "width": 768, "aspect_ratio": "1:1"})"},
        {"IRSingleRequest", IRSingleRequest().toJson(),
         R"({"model_version": 1, "prompt": "", "strength": 0, "control": "scribble", "cfg": 9.5})"},
        {"FeedbackRequest", FeedbackRequest().toJson(),
         R"({"type": "", "modelVersion": 1, "prompt": "", "feedbackType": ""})"},
        {"VariateApiParameters", VariateApiParameters().toJson(), "{}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.encoded, parsed(c.expected)) << c.name;
}

TEST(RequestRecords, ZeroIsAValueAndAbsenceLeavesTheKeyOut)
{
    ArtRequest art;
    // Zero must count as set; a plain truth test in the encoder would drop it.
    art.style_id = 0;
    // Needed because a new request already holds 20 steps, so absence has to be asked for.
    art.steps.reset();
    art.negative_prompt = QStringLiteral("blur");
    const json::Value encoded = art.toJson();
    EXPECT_EQ(encoded.at("style_id"), 0);
    EXPECT_FALSE(encoded.contains("steps"));
    EXPECT_EQ(encoded.at("negative_prompt"), "blur");

    UnclipRequest unclip;
    unclip.negative_prompt = QStringLiteral("blur");
    // Here the member and its key differ: this request writes neg_prompt where ArtRequest writes
    // negative_prompt.
    EXPECT_EQ(unclip.toJson().at("neg_prompt"), "blur");
    EXPECT_FALSE(unclip.toJson().contains("negative_prompt"));

    IRSingleRequest remix;
    // The prompt starts as an empty text, which is encoded; only a reset removes the key.
    remix.prompt.reset();
    EXPECT_FALSE(remix.toJson().contains("prompt"));
}

TEST(RequestRecords, PicturesTravelAlongButAreNeverEncoded)
{
    const Image picture(QImage(4, 4, QImage::Format_ARGB32));
    IRSingleRequest remix;
    remix.image = picture;
    IPSingleRequest inpaint;
    // model_version and cfg are required keys of this record, so both have to be there for the
    // JSON to decode again at the end.
    inpaint.model_version = 1;
    inpaint.image = picture;
    inpaint.mask = picture;
    inpaint.cfg = 9.5f;

    const json::Value remixJson = remix.toJson();
    const json::Value inpaintJson = inpaint.toJson();
    EXPECT_FALSE(remixJson.contains("image"));
    // Comparing the whole object rules out image and mask together, and shows that the unset
    // prompt and seed are left out too.
    EXPECT_EQ(inpaintJson, parsed(R"({"model_version": 1, "cfg": 9.5})"));

    // Copies share the picture; a decoded record has none.
    IRSingleRequest copy = remix;
    EXPECT_EQ(copy, remix);
    EXPECT_FALSE(expectValue(IRSingleRequest::fromJson(remixJson)).image.has_value());
    EXPECT_FALSE(expectValue(IPSingleRequest::fromJson(inpaintJson)).mask.has_value());
}

TEST(RequestRecords, SeedsStayExactAcrossTheirWholeRange)
{
    constexpr quint64 top = std::numeric_limits<quint64>::max();
    ArtRequest art;
    art.seed = top;
    const QByteArray text = expectValue(json::encode(art));
    // Looks at the text itself, since a seed that passed through a double would be rounded: the
    // nearest double to 18446744073709551615 is one higher.
    EXPECT_TRUE(text.contains("\"seed\":18446744073709551615"));
    EXPECT_EQ(expectValue(json::decode<ArtRequest>(text)).seed, top);

    FeedbackRequest feedback;
    feedback.seed = top;
    EXPECT_EQ(expectValue(json::decode<FeedbackRequest>(expectValue(json::encode(feedback)))).seed, top);

    // The guided request's seed is signed: larger seeds are clamped to its top, never wrapped.
    struct Case {
        quint64 seed;
        qint64 expected;
    };
    // 9223372036854775807 is the signed maximum and is kept as it is; the next value up is the
    // first to be clamped.
    const Case cases[] = {{0, 0}, {42, 42}, {9223372036854775807ull, 9223372036854775807ll},
                          {9223372036854775808ull, 9223372036854775807ll}, {top, 9223372036854775807ll}};
    for (const auto& c : cases) EXPECT_EQ(UnclipRequest::signedSeed(c.seed), c.expected) << c.seed;
    // Clamping belongs to signedSeed alone. Decoding the same 9223372036854775808 fails instead of
    // being brought into range.
    EXPECT_TRUE(UnclipRequest::fromJson(parsed(R"({"model_version": 1, "prompt": "", "seed": 9223372036854775808})"))
                    .isFailure());
}

TEST(RequestRecords, FormFieldsCarryEveryValueInItsTextForm)
{
    // Each member is set, so an empty QString gives a field with empty text and false gives "0".
    // The literal 0.7f widens to about 0.69999999 as a double, yet the field must read "0.7".
    VariateApiParameters variation{.styleId = 27, .prompt = QString(), .steps = 20, .negativePrompt = QString(),
                                   .cfg = 9.5f, .strength = 0.7f, .promptProcessed = false};
    // The list is compared in order, and the fields are expected sorted by key.
    const QList<json::FormField> expected = {
        {"cfg", "9.5"}, {"negative_prompt", ""}, {"prompt", ""}, {"prompt_processed", "0"},
        {"steps", "20"}, {"strength", "0.7"}, {"style_id", "27"},
    };
    EXPECT_EQ(fields(variation.toJson()), expected);

    // The remix strength is a whole number; its form text has no fraction.
    IRSingleRequest remix;
    remix.strength = 70;
    remix.prompt = QStringLiteral("a \"quoted\" cat");
    remix.seed = std::numeric_limits<quint64>::max();
    const auto remixFields = fields(remix.toJson());
    EXPECT_TRUE(remixFields.contains(json::FormField{"strength", "70"}));
    // Form text is the raw value: the quotes carry no backslashes, as they would in JSON.
    EXPECT_TRUE(remixFields.contains(json::FormField{"prompt", "a \"quoted\" cat"}));
    EXPECT_TRUE(remixFields.contains(json::FormField{"seed", "18446744073709551615"}));
    EXPECT_TRUE(remix.toJson().at("strength").is_number_integer());

    FeedbackRequest feedback;
    // The record holds plain text here, so the enumeration case is turned into its text by
    // rawValue first.
    feedback.type = rawValue(feedbackFeature::TEXT_TO_IMAGE);
    feedback.feedbackType = rawValue(feedbackType::GOOD);
    feedback.height = 1024;
    feedback.width = 768;
    // The version and the empty prompt come from the defaults; the absent seed gives no field at
    // all.
    const QList<json::FormField> feedbackFields = {
        {"feedbackType", "GOOD"}, {"height", "1024"}, {"modelVersion", "1"},
        {"prompt", ""},           {"type", "TEXT_TO_IMAGE"}, {"width", "768"},
    };
    EXPECT_EQ(fields(feedback.toJson()), feedbackFields);
}

TEST(RequestRecords, AGuidanceScaleThatIsNotFiniteCannotBeEncoded)
{
    // JSON has no form for NaN or infinity.
    for (float cfg : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        ArtRequest art;
        art.cfg = cfg;
        VariateApiParameters variation;
        variation.strength = cfg;
        // Building the value with toJson still works; the refusal comes from the two functions
        // that write it out, and both must refuse.
        for (const json::Value& encoded : {art.toJson(), variation.toJson()}) {
            EXPECT_TRUE(json::encode(encoded).isFailure());
            EXPECT_TRUE(json::toFormFields(encoded).isFailure());
        }
    }
}
