/*
 * Pins the path of each API endpoint and checks which requests GenerationTokenAdapter gives the
 * token to. The adapter is built from a base URL and a token, and it changes a request in place by
 * adding a header when the URL lies under the base's ornivel path.
 */
#include "data/network/ApiEndpoint.h"
#include "data/network/GenerationTokenAdapter.h"

#include <gtest/gtest.h>

#include <QNetworkRequest>

using namespace ornivel;

TEST(ApiEndpoint, PathsAreTheServicePaths)
{
    // Rows follow the order of allApiEndpoints, because the loop compares by position; a new
    // endpoint needs its row at the same index.
    const std::pair<ApiEndpoint, QString> cases[] = {
        {ApiEndpoint::inpaint, "/ornivel/ios/edits/inpaint"},
        {ApiEndpoint::generations, "/ornivel/ios/generations"},
        {ApiEndpoint::upscale, "/ornivel/ios/upscale"},
        {ApiEndpoint::instruct, "/ornivel/instruct/ios"},
        {ApiEndpoint::generationsImage, "/ornivel/ios/generations/image"},
        {ApiEndpoint::remix, "/ornivel/ios/edits/remix"},
        {ApiEndpoint::variations, "/ornivel/ios/generations/variations"},
        {ApiEndpoint::guided, "/ornivel/ios/generations/guided"},
        {ApiEndpoint::facefix, "/maintenance/facefix/v1"},
        {ApiEndpoint::feedback, "/feedback"},
        {ApiEndpoint::faceSwap, "/ornivel/ios/edits/face_swap"},
    };
    // Stops the test on a length mismatch, before the loop could index past the end of
    // allApiEndpoints.
    ASSERT_EQ(std::size(cases), allApiEndpoints.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(allApiEndpoints[i], cases[i].first);
        EXPECT_EQ(path(cases[i].first), cases[i].second);
    }
}

TEST(GenerationTokenAdapter, OnlyRequestsUnderTheGenerationPrefixQualify)
{
    const GenerationTokenAdapter adapter("https://api.example.com/v1", "secret");
    // URLs are judged by their parts. Port 443 is the https default and host names ignore case, so
    // those rows qualify. A path must match whole segments after ".." is resolved: "/v1/ornivel"
    // passes, "/v1/ornivelx/ios" does not. Another scheme, port or host fails.
    const std::pair<const char*, bool> cases[] = {
        {"https://api.example.com/v1/ornivel/ios/generations", true},
        {"https://api.example.com:443/v1/ornivel/ios/edits/remix", true},
        {"https://API.example.com/v1/ornivel", true},
        {"https://api.example.com/v1/maintenance/facefix/v1", false},
        {"https://api.example.com/v1/ornivelx/ios", false},
        {"https://api.example.com/v1/ornivel/../maintenance/facefix/v1", false},
        {"http://api.example.com/v1/ornivel/ios/generations", false},
        {"https://api.example.com:8443/v1/ornivel/ios/generations", false},
        {"https://api.example.com.evil.test/v1/ornivel/ios/generations", false},
        // Holds the prefix text, but goes elsewhere.
        {"https://evil.test/v1/ornivel?u=https://api.example.com/v1/ornivel", false},
        {"https://evil.test/https://api.example.com/v1/ornivel/ios", false},
        {"https://api.example.com/feedback", false},
    };
    for (const auto& [url, expected] : cases) {
        QNetworkRequest request{QUrl(QString::fromLatin1(url))};
        // A request outside the prefix is no error: adapt still succeeds and just leaves the
        // header out.
        ASSERT_TRUE(adapter.adapt(request).isSuccess());
        // The header itself is named "Bearer" and its value is the bare token.
        EXPECT_EQ(request.hasRawHeader("Bearer"), expected) << url;
        if (expected) {
            EXPECT_EQ(request.rawHeader("Bearer"), "secret") << url;
        }
    }
}

TEST(GenerationTokenAdapter, AnInvalidBaseGivesTheTokenToNoRequest)
{
    // With an empty base there is no host to match, so even a path that starts with /ornivel gets
    // no header.
    const GenerationTokenAdapter adapter("", "secret");
    QNetworkRequest request{QUrl("https://api.example.com/ornivel/ios/generations")};
    ASSERT_TRUE(adapter.adapt(request).isSuccess());
    EXPECT_FALSE(request.hasRawHeader("Bearer"));
}
