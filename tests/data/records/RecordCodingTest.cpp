// Every record against one sample that holds each key of its table: the sample round-trips
// unchanged, each key is read under its own name with the optionality and type the table
// gives, and nothing else is read or written.

#include "data/records/AllTutorialsModel.h"
#include "data/records/ArtRequest.h"
#include "data/records/AspectRatioData.h"
#include "data/records/CNIntro.h"
#include "data/records/Community.h"
#include "data/records/CropAspect.h"
#include "data/records/DevianArtCredentials.h"
#include "data/records/DevianArtResponse.h"
#include "data/records/DevianArtSuggestion.h"
#include "data/records/ExplicitData.h"
#include "data/records/FeedbackRequest.h"
#include "data/records/GeneratePrompt.h"
#include "data/records/IPSingleRequest.h"
#include "data/records/ModelVersionRequest.h"
#include "data/records/IRSingleRequest.h"
#include "data/records/Inspiration.h"
#include "data/records/Keyword.h"
#include "data/records/Mode.h"
#include "data/records/Model.h"
#include "data/records/NewFeature.h"
#include "data/records/RandomPromptList.h"
#include "data/records/SampleAsset.h"
#include "data/records/Style.h"
#include "data/records/TagsResponse.h"
#include "data/records/TextualFeatureOnboardingModel.h"
#include "data/records/Tool.h"
#include "data/records/UnclipRequest.h"
#include "data/records/UnsplashResponse.h"
#include "data/records/VariateApiParameters.h"
#include "platform/core/Json.h"
#include "tests/data/records/Decoded.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>

using namespace ornivel;

namespace {

using RoundTrip = std::function<Result<json::Value, json::Error>(const json::Value&)>;

// One row of the parameterised suite. The two functions hide the record type, so the same tests
// can run over all the records through plain JSON values.
struct RecordCase {
    // Only the pointer is kept, so it must outlive the run, as a string literal does. It also
    // becomes the test name's suffix.
    const char* name;
    std::string sample;
    // Top-level keys whose absence must fail the decode. Every other key in the sample is tested
    // as optional, so a new required member has to be listed here too.
    std::set<std::string> required;
    RoundTrip roundTrip;     // decode one record and encode it again
    RoundTrip listRoundTrip; // the same for a list of them
};

// GoogleTest finds this by argument lookup and prints the record's name for a parameter instead of
// a dump of its bytes.
void PrintTo(const RecordCase& c, std::ostream* out)
{
    *out << c.name;
}

// Ties a record type to its sample. T appears only inside the two lambdas, which capture nothing
// and are stored as ordinary functions; leaving out the last argument means that no key is
// required.
template <typename T>
RecordCase record(const char* name, std::string sample, std::set<std::string> required = {})
{
    return {name, std::move(sample), std::move(required),
            [](const json::Value& value) {
                // A decode error passes through map untouched, so the caller sees either the path
                // of the failure or the encoded record.
                return json::fromValue<T>(value).map([](const T& decoded) { return decoded.toJson(); });
            },
            [](const json::Value& value) {
                return json::fromValue<QList<T>>(value).map([](const QList<T>& list) { return json::toValue(list); });
            }};
}

// Used twice: as the sample of a single result and as the one entry of the results list in the
// page sample, so both change together.
const char* const kDeviation = R"({"deviationid": "D1", "printid": "P1", "url": "https://d.example/1",
    "title": "Sky", "category": "Digital", "category_path": "digitalart/paintings", "is_favourited": false,
    "is_deleted": false, "is_published": true, "is_blocked": false,
    "author": {"userid": "U1", "username": "ann", "usericon": "https://d.example/u.png", "type": "regular", "is_watching": true},
    "stats": {"comments": 3, "favourites": 40}, "published_time": "1690000000", "allows_comments": true,
    "preview": {"src": "https://d.example/p.jpg", "height": 600, "width": 800, "transparency": false},
    "content": {"src": "https://d.example/c.jpg", "height": 1200, "width": 1600, "transparency": false, "filesize": 123456},
    "thumbs": [{"src": "https://d.example/t.jpg", "height": 150, "width": 200, "transparency": true}],
    "is_mature": false, "is_downloadable": true})";

// Built on the first call and kept until the program ends. A new record needs one row here, with
// each of its keys present in the sample.
const std::vector<RecordCase>& cases()
{
    // Some values sit on an edge on purpose. The seed 18446744073709551615 is the unsigned 64-bit
    // maximum, while UnclipRequest stops at 9223372036854775807 because its seed is signed.
    // Entries written as {} check that a nested record with nothing set comes back as {} too.
    static const std::vector<RecordCase> all = {
        record<Model>("Model", R"({"id": 4, "model_id": 27, "name": "Vivid", "thumb": "models/vivid.png",
            "hdr_toggle": true, "steps_slider": false, "unclip": true, "variateEnabled": true, "isPopular": false,
            "loadingtimer": 45})"),
        record<Style>("Style", R"({"id": 0, "style_id": 12, "style_name": "None", "style_thumb": "styles/none.png",
            "init_prompt": ", oil painting", "init_neg_prompt": ", blurry", "isPopular": true})", {"id"}),
        record<Inspiration>("Inspiration", R"({"inspiration_id": 9, "prompt": "a fox", "inspiration_thumb": "insp/fox.jpg",
            "style_id": 3, "aspect_ratio": "3:4", "seed": 18446744073709551615, "id": 2})"),
        record<SampleAsset>("SampleAsset", R"({"asset_id": 5, "dotted_thumb": "fill/5_dots.png",
            "asset_original": "fill/5.png", "asset_video": "fill/5.mp4"})"),
        record<AspectRatioData>("AspectRatioData", R"({"id": 2, "ratio": "16:9", "width": 16, "height": 9})"),
        record<CropAspect>("CropAspect", R"({"id": 1, "ratio": "4:5"})"),
        record<Mode>("Mode", R"({"displayName": "Scribble", "parameter": "scribble", "images": "modes/s.png",
            "thumbnail": "modes/s_t.png"})"),
        record<CNIntro>("CNIntro", R"({"data": [{"name": "Depth", "prompt": "a room", "images": "cn/depth.png"}, {}]})"),
        record<Tool>("Tool", R"({"feature_id": 3, "feature_name": "Outpaint", "feature_thumb": "tools/o.png",
            "feature_GIF": "tools/o.gif", "description": "Extend a picture", "home_screen_enabled": true})"),
        record<NewFeature>("NewFeature", R"({"feature_title": "Remix", "description": "New modes", "version": "2.1",
            "upload_date": "01-02-24", "video_path": "new/remix.mp4", "thumbnail": "new/remix.png",
            "enable_upon_app_open": true})"),
        record<AllTutorialsModel>("AllTutorialsModel", R"({"featureName": "Inpainting", "featureDesc": "Fill with a prompt",
            "tutorials": [{"image": "tut/1.png", "video": "tut/1.mp4", "duration": "0:42", "description": "Paint a mask"}]})",
                                  {"tutorials"}),
        record<TextualFeatureOnboardingModel>("TextualFeatureOnboardingModel",
                                              R"({"feature_id": "seed", "description": "Seed tip", "enable_onboarding": true})"),
        record<RandomPromptList>("RandomPromptList", R"({"paragraphs": [{"text": " a cat "}, {}], "testOne": 1})"),
        record<TagsResponse>("TagsResponse", R"({"data": [{"name": "Light", "tags": ["soft", "golden hour"]}, {"tags": []}]})"),
        record<Keyword>("Keyword", R"({"keyword_list": ["mountains", "sea"]})"),
        record<GeneratePrompt>("GeneratePrompt", R"({"prompt": "a tower", "demo_image": "demo/tower.jpg"})"),
        record<ExplicitData>("ExplicitData", R"({"banned_words": ["badword"]})"),
        record<Community>("Community", R"({"platform": "chat", "Name": "Our server", "icon": "icons/chat.png",
            "Url": "https://chat.example/invite", "Members": "10k"})"),
        record<DevianArtCredentials>("DevianArtCredentials", R"({"access_token": "t0k", "token_type": "Bearer",
            "expires_in": 3600, "status": "success"})"),
        record<DevianResults>("DevianResults", kDeviation),
        record<DevianArtResponse>("DevianArtResponse",
                                  std::string(R"({"has_more": true, "next_offset": 24, "next_cursor": "c2", "results": [)") +
                                      kDeviation + "]}"),
        record<DevianArtSuggestion>("DevianArtSuggestion", R"({"results": [{"tag_name": "sky"}, {}]})"),
        record<UnsplashResponse>("UnsplashResponse", R"({"total": 1200, "total_pages": 40, "results": [{"id": "ab1",
            "width": 4000, "height": 3000, "urls": {"raw": "https://u.example/r", "full": "https://u.example/f",
            "regular": "https://u.example/g", "small": "https://u.example/s", "thumb": "https://u.example/t",
            "small_s3": "https://u.example/s3"}}]})"),
        record<ArtRequest>("ArtRequest", R"({"model_version": 1, "prompt": "a cat", "style_id": 27,
            "seed": 18446744073709551615, "negative_prompt": "blur", "cfg": 7.5, "high_res_results": 1,
            "aspect_ratio": "3:4", "steps": 30})",
                           {"model_version", "prompt", "cfg", "high_res_results", "aspect_ratio"}),
        record<UnclipRequest>("UnclipRequest", R"({"model_version": 1, "prompt": "a cat", "neg_prompt": "blur",
            "height": 512, "width": 640, "seed": 9223372036854775807, "aspect_ratio": "4:5"})",
                              {"model_version", "prompt"}),
        record<IRSingleRequest>("IRSingleRequest", R"({"model_version": 2, "prompt": "", "strength": 70, "style_id": 5,
            "control": "depth", "seed": 42, "negative_prompt": "blur", "cfg": 0.7})",
                                {"model_version", "strength", "control", "cfg"}),
        record<IPSingleRequest>("IPSingleRequest", R"({"model_version": 1, "prompt": "a hat", "seed": 7,
            "negative_prompt": "blur", "cfg": 9.5})",
                                {"model_version", "cfg"}),
        record<ModelVersionRequest>("ModelVersionRequest", R"({"model_version": 1})", {"model_version"}),
        record<VariateApiParameters>("VariateApiParameters", R"({"style_id": 27, "prompt": "", "steps": 20,
            "negative_prompt": "", "cfg": 9.5, "strength": 0.7, "prompt_processed": false})"),
        record<FeedbackRequest>("FeedbackRequest", R"({"type": "IMAGE_REMIX", "modelVersion": 1, "prompt": "a cat",
            "feedbackType": "BAD", "feedbackText": "Other words", "seed": 18446744073709551615, "cfgScale": 9,
            "stepScale": 70, "styleId": 27, "height": 1024, "width": 768})",
                                {"type", "modelVersion", "prompt", "feedbackType"}),
    };
    return all;
}

// Values of another JSON kind than the sample's; a whole number is also tried as a fraction.
std::vector<json::Value> wrongKinds(const json::Value& value)
{
    // The whole number stands beside the list so that a text field is also shown not to turn
    // numbers into text.
    if (value.is_string()) return {1, json::Value::array()};
    if (value.is_boolean()) return {"true", 1};
    // This must come before the is_number test, which is true for whole numbers as well. It also
    // sets a rule for the samples: a field that takes fractions needs a fractional sample, such as
    // 9.5, because a whole one would have 7.5 tried on it as a wrong kind and the decode would
    // succeed.
    if (value.is_number_integer()) return {"1", 7.5, true};
    // No whole number is listed here, since for a field that takes fractions this test makes no
    // claim that one is wrong.
    if (value.is_number()) return {"0.7", false};
    if (value.is_array()) return {json::Value::object(), "[]"};
    // What is left in the samples is a nested object, such as author or urls.
    return {json::Value::array(), "{}"};
}

// Flips the case of the first letter only: "Name" becomes "name" and "id" becomes "Id". The key
// must not be empty, and a sample must not hold both spellings, or one would overwrite the other.
std::string otherCase(std::string key)
{
    // The cast matters because std::isupper is undefined for a negative char.
    key[0] = std::isupper(static_cast<unsigned char>(key[0])) ? std::tolower(key[0]) : std::toupper(key[0]);
    return key;
}

class RecordCoding : public testing::TestWithParam<RecordCase> {
protected:
    // Parses the text afresh on each call, so a test can erase or overwrite keys in its copy
    // without touching what it compares against.
    json::Value sample() const { return test::expectValue(json::parse(QByteArray::fromStdString(GetParam().sample))); }
};

TEST_P(RecordCoding, SampleRoundTripsWithExactlyItsKeys)
{
    auto encoded = GetParam().roundTrip(sample());
    // Stops the test here, because value() on the next line needs a success.
    ASSERT_TRUE(encoded.isSuccess()) << encoded.error().toString().toStdString();
    // The sample holds every key of the record, so equality shows both that no key was lost and
    // that none was added.
    EXPECT_EQ(encoded.value(), sample());
    EXPECT_TRUE(json::encode(encoded.value()).isSuccess());
}

TEST_P(RecordCoding, MissingOrNullKeysFailOnlyWhenRequired)
{
    // Kept in a named variable because items() only refers to the value; looping over
    // sample().items() directly would leave it pointing at a destroyed temporary. The later tests
    // do the same.
    const json::Value original = sample();
    for (const auto& [key, unused] : original.items()) {
        const bool required = GetParam().required.count(key) > 0;
        json::Value without = sample();
        without.erase(key);
        json::Value nulled = sample();
        nulled[key] = nullptr;
        // Null and absence have to lead to the same outcome, whether that is a failure or a record
        // without the key.
        for (const json::Value& input : {without, nulled}) {
            auto encoded = GetParam().roundTrip(input);
            if (required) {
                ASSERT_TRUE(encoded.isFailure()) << key;
                // The path is the bare key, for example "tutorials", since the record itself is
                // the root of the decode.
                EXPECT_EQ(encoded.error().path.toStdString(), key);
            } else {
                ASSERT_TRUE(encoded.isSuccess()) << key << ": " << encoded.error().toString().toStdString();
                // The null input is compared with the one lacking the key, so null must be dropped
                // and not written back. It also shows that decoding fills in no default: an
                // ArtRequest read without steps is encoded without steps, though a newly made one
                // has 20.
                EXPECT_EQ(encoded.value(), without) << key;
            }
        }
    }
}

// Applies to optional keys as well: unlike null, a value of the wrong kind is not taken as absent,
// and the rest of the record is not kept.
TEST_P(RecordCoding, AValueOfAnotherKindFailsTheWholeRecord)
{
    const json::Value original = sample();
    for (const auto& [key, value] : original.items()) {
        for (const json::Value& wrong : wrongKinds(value)) {
            json::Value input = sample();
            input[key] = wrong;
            auto encoded = GetParam().roundTrip(input);
            ASSERT_TRUE(encoded.isFailure()) << key << " = " << wrong.dump();
            // A prefix is enough, so an error reported deeper inside the key's value would pass as
            // well.
            EXPECT_TRUE(encoded.error().path.startsWith(QString::fromStdString(key))) << encoded.error().path.toStdString();
        }
    }
}

TEST_P(RecordCoding, UnknownKeysAndOtherLetterCaseAreIgnored)
{
    json::Value input = sample();
    // The nested braces build an object holding a list, so a whole unknown subtree is ignored and
    // not just a simple value.
    input["unknown_key"] = {{"nested", {1, 2}}};
    const json::Value original = sample();
    // Walks the untouched original because keys are being added to input. A list of one text is
    // the wrong kind for most fields. Where it would fit, as in a list of words, reading it would
    // still show up in the comparison with the sample.
    for (const auto& [key, unused] : original.items()) input[otherCase(key)] = json::Value::array({"wrong kind"});
    auto encoded = GetParam().roundTrip(input);
    ASSERT_TRUE(encoded.isSuccess()) << encoded.error().toString().toStdString();
    EXPECT_EQ(encoded.value(), sample());
}

TEST_P(RecordCoding, OneBadEntryFailsTheWholeList)
{
    // The braces make a JSON list of two objects.
    const json::Value good = {sample(), sample()};
    auto encoded = GetParam().listRoundTrip(good);
    ASSERT_TRUE(encoded.isSuccess()) << encoded.error().toString().toStdString();
    EXPECT_EQ(encoded.value(), good);

    json::Value bad = sample();
    // Any key will do, as each kind has a wrong counterpart. For ModelVersionRequest the only key
    // is model_version, its 1 becomes the text "1", and the expected path starts with
    // "[1].model_version".
    const std::string key = bad.begin().key();
    bad[key] = wrongKinds(bad[key]).front();
    // The bad record comes second, so index 1 in the path shows that the position is reported and
    // that a good first entry does not rescue the list.
    auto failed = GetParam().listRoundTrip(json::Value{sample(), bad});
    ASSERT_TRUE(failed.isFailure());
    EXPECT_TRUE(failed.error().path.startsWith(QString::fromStdString("[1]." + key))) << failed.error().path.toStdString();
}

// Runs each test once per record, with the record's name as suffix. GoogleTest wants these
// suffixes unique and made of letters, digits and underscores, so the names in the table must keep
// to that.
INSTANTIATE_TEST_SUITE_P(EveryRecord, RecordCoding, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

} // namespace
