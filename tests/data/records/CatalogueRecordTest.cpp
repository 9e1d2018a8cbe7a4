/*
 * Decodes small JSON texts into catalogue records and checks which spellings of a key are read,
 * how equality treats ids, and how an absent member differs from an empty one. The simpler tests
 * go through decoded, which reports a failure and carries on with a default record. The payload
 * table calls json::decode itself, because there the error text is the thing being compared. The
 * last test runs the other way: it fills records, encodes them and decodes the text back.
 */
#include "data/records/AllTutorialsModel.h"
#include "data/records/Community.h"
#include "data/records/DevianArtResponse.h"
#include "data/records/DevianArtSuggestion.h"
#include "data/records/ExplicitData.h"
#include "data/records/Inspiration.h"
#include "data/records/Keyword.h"
#include "data/records/Model.h"
#include "data/records/NewFeature.h"
#include "data/records/SampleAsset.h"
#include "data/records/Style.h"
#include "data/records/TextualFeatureOnboardingModel.h"
#include "platform/core/Json.h"
#include "tests/data/records/Decoded.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ornivel;
using ornivel::test::decoded;
using ornivel::test::expectValue;

TEST(CatalogueRecords, ModelsAndStylesAreEqualWhenTheirIdsAre)
{
    // The first two entries have no id and still compare equal, so an absent id matches another
    // absent id, but it does not match id 1.
    const auto m = decoded<QList<Model>>(
        R"([{"name": "A"}, {"name": "B", "hdr_toggle": true}, {"id": 1, "name": "A"}, {"id": 1, "name": "C"}])");
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0], m[1]);
    EXPECT_NE(m[0], m[2]);
    EXPECT_EQ(m[2], m[3]);
    // Equality is by id only, so a copy that differs elsewhere still shows in the encoding.
    EXPECT_NE(m[2].toJson(), m[3].toJson());

    const auto styles = decoded<QList<Style>>(R"([{"id": 3, "style_name": "Ink"}, {"id": 3, "style_name": "Oil"}, {"id": 4}])");
    ASSERT_EQ(styles.size(), 3);
    EXPECT_EQ(styles[0], styles[1]);
    EXPECT_NE(styles[1], styles[2]);
}

TEST(CatalogueRecords, KeysAreReadOnlyUnderTheirOwnNames)
{
    // Each object names its member the way a reader might guess, not as the key is.
    const auto model = decoded<Model>(R"({"isHdrEnabled": true, "loadingTimer": 45, "loadingtimer": 30})");
    // The flag is read from hdr_toggle, so the member's own name leaves it absent. The timer's key
    // is all lower case, which is why 30 wins over 45.
    EXPECT_EQ(model.isHdrEnabled, std::nullopt);
    EXPECT_EQ(model.loadingTimer, 30);

    const auto asset = decoded<SampleAsset>(R"({"asset_id": 5, "asset_thumb": "a.png", "assetThumb": "b.png"})");
    SampleAsset onlyId;
    onlyId.assetId = 5;
    EXPECT_EQ(asset, onlyId);

    // The tutorials key is required, so it has to be in the text even though the test is about the
    // unread description key; without it the decode would fail for another reason.
    EXPECT_EQ(decoded<AllTutorialsModel>(R"({"featureDescription": "x", "tutorials": []})"), AllTutorialsModel());

    EXPECT_EQ(decoded<DevianArtSuggestion>(R"({"result": [{"tag_name": "sky"}]})").result, std::nullopt);

    // The real keys start with a capital, as in Name and Members. The number under members would
    // be the wrong kind if it were read, so a clean decode also shows that the key was skipped.
    EXPECT_EQ(decoded<Community>(R"({"name": "lower", "url": "https://x.example", "members": 3})"), Community());

    EXPECT_EQ(decoded<TextualFeatureOnboardingModel>(R"({"featureId": "seed", "enableOnboarding": true})"),
              TextualFeatureOnboardingModel());
}

TEST(CatalogueRecords, PayloadsDecodeAllOrNothing)
{
    struct Case {
        const char* name;
        // One signature for every record type: the decoded record is turned back into a plain JSON
        // value, so the table can mix types and look only at success or the error.
        std::function<Result<json::Value, json::Error>(const QByteArray&)> decode;
        const char* text;
        QString failure; // empty when the payload decodes
    };
    // The argument is used only for its type, which decltype picks up; its value is ignored.
    auto list = [](auto element) {
        using T = decltype(element);
        return [](const QByteArray& text) { return json::decode<QList<T>>(text).map([](const QList<T>& l) { return json::toValue(l); }); };
    };
    auto one = [](auto element) {
        using T = decltype(element);
        return [](const QByteArray& text) { return json::decode<T>(text).map([](const T& r) { return r.toJson(); }); };
    };
    // A failure text is the path, with list positions counted from 0, then the reason. In the
    // inspiration row the first seed, 18446744073709551615, is the largest unsigned 64-bit value
    // and passes, so the error names entry 1. One more than that fails at entry 0.
    const Case cases[] = {
        {"style without id", list(Style()), R"([{"id": 1}, {"style_name": "No id"}])", "[1].id: missing"},
        {"style without name", list(Style()), R"([{"id": 1}])", {}},
        {"sample asset id as text", list(SampleAsset()), R"([{"asset_id": 5}, {"asset_id": "6"}])",
         "[1].asset_id: expected an integer, found a text"},
        {"tutorials missing", list(AllTutorialsModel()), R"([{"featureName": "A", "tutorials": []}, {"featureName": "B"}])",
         "[1].tutorials: missing"},
        {"negative inspiration seed", list(Inspiration()), R"([{"seed": 18446744073709551615}, {"seed": -1}])",
         "[1].seed: integer out of range"},
        {"seed beyond 64 bits", list(Inspiration()), R"([{"seed": 18446744073709551616}])", "[0].seed: integer out of range"},
        {"members as a number", list(Community()), R"([{"Name": "A", "Members": 2500}])",
         "[0].Members: expected a text, found an integer"},
        {"nested thumb of the wrong kind", one(DevianArtResponse()), R"({"results": [{"thumbs": [{"src": "a"}, {"width": "9"}]}]})",
         "results[0].thumbs[1].width: expected an integer, found a text"},
        {"page flag as text", one(DevianArtResponse()), R"({"has_more": "yes"})", "has_more: expected a truth value, found a text"},
        {"error page", one(DevianArtResponse()), R"({"error": "invalid_request", "status": "error"})", {}},
        {"banned words null", one(ExplicitData()), R"({"banned_words": null})", {}},
        {"keyword list with a number", one(Keyword()), R"({"keyword_list": ["sea", 4]})",
         "keyword_list[1]: expected a text, found an integer"},
        {"list where an object belongs", one(Keyword()), R"([])", "expected an object, found a list"},
    };
    for (const auto& c : cases) {
        auto decoded = c.decode(c.text);
        // The message after << is evaluated only when the expectation fails, so error() is not
        // asked of a successful result here.
        if (c.failure.isEmpty()) EXPECT_TRUE(decoded.isSuccess()) << c.name << ": " << decoded.error().toString().toStdString();
        else EXPECT_EQ(decoded.isFailure() ? decoded.error().toString() : QString("decoded"), c.failure) << c.name;
    }
}

TEST(CatalogueRecords, EmptyListsAndEmptyObjectsAreValues)
{
    EXPECT_EQ(decoded<Keyword>("{}").keywordList, std::nullopt);
    EXPECT_EQ(decoded<Keyword>(R"({"keyword_list": []})").keywordList, QStringList());
    EXPECT_EQ(decoded<QList<NewFeature>>("[]"), QList<NewFeature>());
    // A record with nothing set encodes to an object without keys, not to one full of nulls.
    EXPECT_EQ(expectValue(json::encode(QList<NewFeature>{NewFeature()})), "[{}]");
}

TEST(CatalogueRecords, TheOnboardingListSurvivesItsOwnEncoding)
{
    // The three entries cover a full record, one whose flag is false rather than absent, and one
    // with nothing set.
    QList<TextualFeatureOnboardingModel> tips(3);
    tips[0].featureId = QStringLiteral("seed");
    tips[0].description = QStringLiteral("Fix the seed \u2019here\u2019");
    tips[0].enableOnboarding = true;
    tips[1].featureId = QStringLiteral("cfg");
    tips[1].enableOnboarding = false;
    const QByteArray text = expectValue(json::encode(tips));
    // Absent members must be left out of the text, as the third entry would otherwise bring nulls
    // into it.
    EXPECT_FALSE(text.contains("null"));
    EXPECT_EQ(expectValue(json::decode<QList<TextualFeatureOnboardingModel>>(text)), tips);
}
