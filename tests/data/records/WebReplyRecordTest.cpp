/*
 * Contrasts two ways of reading replies. A web result is read leniently by fromDictionary, where
 * an unusable value leaves just its own field absent. Service pages go through json::decode, where
 * one value of the wrong kind fails the whole page, while null or a missing key simply means
 * absent.
 */
#include "data/records/DevianArtResponse.h"
#include "data/records/DevianArtSuggestion.h"
#include "data/records/GoogleAsset.h"
#include "data/records/UnsplashResponse.h"
#include "platform/core/Json.h"
#include "tests/data/records/Decoded.h"

#include <gtest/gtest.h>

using namespace ornivel;
using ornivel::test::decoded;

TEST(WebReplyRecords, AWebResultTakesOnlyItsFourFieldsAndOnlyOfTheirKind)
{
    struct Case {
        const char* name;
        const char* line;
        // An empty optional in a row means that the field must stay absent.
        std::optional<QString> ou, tu;
        std::optional<qint64> ow, oh;
    };
    // In the second row the width is text and is dropped, but the address and height beside it
    // survive. A number counts by its value and not its spelling: 1200.0 gives 1200, while 800.5
    // is no whole number and gives nothing. 18446744073709551616 does not fit and is dropped, and
    // the negative height is kept.
    const Case cases[] = {
        {"all four", R"({"ou": "https://a.example/full.jpg", "tu": "https://b.example/t.jpg", "ow": 1200, "oh": 800})",
         "https://a.example/full.jpg", "https://b.example/t.jpg", 1200, 800},
        {"width as text", R"({"ou": "A", "ow": "1200", "oh": 800})", "A", {}, {}, 800},
        {"whole number written with a fraction", R"({"ow": 1200.0, "oh": 800.5})", {}, {}, 1200, {}},
        {"addresses of another kind", R"({"ou": 7, "tu": ["x"], "ow": null})", {}, {}, {}, {}},
        {"empty object", "{}", {}, {}, {}, {}},
        {"other keys only", R"({"pt": "title", "id": "x1", "th": 100})", {}, {}, {}, {}},
        {"beyond 64 bits", R"({"ow": 18446744073709551616, "oh": -3})", {}, {}, {}, -3},
    };
    for (const Case& c : cases) {
        const GoogleAsset asset = GoogleAsset::fromDictionary(json::Value::parse(c.line));
        EXPECT_EQ(asset.ou, c.ou) << c.name;
        EXPECT_EQ(asset.tu, c.tu) << c.name;
        EXPECT_EQ(asset.ow, c.ow) << c.name;
        EXPECT_EQ(asset.oh, c.oh) << c.name;
        // The eighteen other fields never come from the line.
        GoogleAsset onlyFour;
        onlyFour.ou = asset.ou;
        onlyFour.tu = asset.tu;
        onlyFour.ow = asset.ow;
        onlyFour.oh = asset.oh;
        EXPECT_EQ(asset, onlyFour) << c.name;
    }
}

TEST(WebReplyRecords, ServicePagesDecodeStrictlyWithNullAsAbsent)
{
    // Null is absent; a key of the wrong kind fails the whole page.
    EXPECT_EQ(decoded<DevianArtResponse>(R"({"has_more": null, "results": []})").has_more, std::nullopt);
    EXPECT_FALSE(json::decode<UnsplashResponse>(R"({"total_pages": "3", "results": []})").isSuccess());
    // The wrong kind sits two levels down and still fails the whole page.
    EXPECT_FALSE(json::decode<UnsplashResponse>(R"({"results": [{"urls": {"thumb": 5}}]})").isSuccess());

    const auto page = decoded<DevianArtResponse>(R"({"results": [{"title": "no thumbs"}, {"thumbs": []},
        {"thumbs": [{"src": "https://t.example/1.jpg"}], "preview": {"src": "https://p.example/1.jpg"}}]})");
    // Stops the test on a wrong count, as the lines below index into the list.
    ASSERT_EQ(page.results->size(), 3);
    EXPECT_EQ((*page.results)[0].thumbs, std::nullopt);
    // An empty list is present and empty, unlike the first entry, whose thumbs are absent.
    EXPECT_TRUE((*page.results)[1].thumbs->isEmpty());
    EXPECT_EQ((*page.results)[2].preview->src, "https://p.example/1.jpg");

    const auto tags = decoded<DevianArtSuggestion>(R"({"results": [{"tag_name": "sky"}, {}]})");
    // The member is called result but is filled from the key results.
    ASSERT_EQ(tags.result->size(), 2);
    EXPECT_EQ((*tags.result)[1].tag_name, std::nullopt);

    // An error object of the stock-photo service is a page without results.
    EXPECT_EQ(decoded<UnsplashResponse>(R"({"errors": ["OAuth error"]})"), UnsplashResponse());
}
