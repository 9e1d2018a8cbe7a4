#include "platform/dispatch/Scheduler.h"
#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "tests/support/ReplyGate.h"
#include "tools/standin/WebServiceReplies.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {
const QString tokenPath = QStringLiteral("/art-community/oauth2/token");
const QString browsePath = QStringLiteral("/art-community/api/v1/oauth2/browse/tags");
const QString tagsPath = QStringLiteral("/art-community/api/v1/oauth2/browse/tags/search");
}

TEST_F(WebSourceTest, ArtBrowsePagesByOffsetAndHandsOverThePreview)
{
    auto screen = show(std::make_shared<DevianArtViewController>(devianArtModel()));
    ASSERT_TRUE(runUntil([&] { return screen->viewModel().hasCurrentToken(); }, 20000));
    EXPECT_EQ(recordsAt(tokenPath).size(), 1);

    submit(*screen, "red fox");
    settle(screen->viewModel());
    ASSERT_EQ(recordsAt(browsePath).size(), 1);
    EXPECT_EQ(recordsAt(browsePath).last().query, "tag=red%20fox&offset=0&limit=30");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 30);

    scrollToEnd(*screen);
    settle(screen->viewModel());
    scrollToEnd(*screen);
    settle(screen->viewModel());
    const auto browses = recordsAt(browsePath);
    ASSERT_EQ(browses.size(), 3);
    EXPECT_EQ(queryValue(browses[1], "offset"), "30");
    EXPECT_EQ(queryValue(browses[2], "offset"), "60");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), standin::WebServiceReplies::browseTotal);
    scrollToEnd(*screen);
    settle(screen->viewModel());
    EXPECT_EQ(recordsAt(browsePath).size(), 3) << "has_more false ends the paging";

    ASSERT_TRUE(KitDriver::tapItem(screen->imageCollectionView(), IndexPath::forItem(1)));
    ASSERT_EQ(picker.urls.size(), 1);
    EXPECT_TRUE(picker.urls.first().startsWith(server.baseUrl() + "/web-pictures/art-red-fox-2.png?w=900"));

    ASSERT_TRUE(KitDriver::tap(screen->searchView()->clearBtn()));
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0);
    EXPECT_EQ(screen->searchView()->tags(), QStringList({"sea", "mountains", "city"}));
}

TEST_F(WebSourceTest, SuggestionsFromTheFourthCharacterAndNeverAfterClearing)
{
    auto screen = show(std::make_shared<DevianArtViewController>(devianArtModel()));
    ASSERT_TRUE(runUntil([&] { return screen->viewModel().hasCurrentToken(); }, 20000));
    auto* field = screen->searchView()->searchField();
    field->setFocus();
    ASSERT_TRUE(KitDriver::typeText(field, "sun"));
    scope.pass(1.0);
    EXPECT_EQ(session->runningCount(), 0);
    EXPECT_TRUE(recordsAt(tagsPath).isEmpty());
    ASSERT_TRUE(KitDriver::typeText(field, "s"));
    ASSERT_TRUE(runUntil([&] { return screen->searchView()->tags().contains("sunsscape"); }, 20000));
    EXPECT_EQ(queryValue(recordsAt(tagsPath).last(), "tag_name"), "suns");
    EXPECT_EQ(recordsAt(tagsPath).last().header("authorization"), "Bearer standin-access-token");

    // A suggestion still on its way when the field is emptied never replaces the defaults.
    ReplyGate late;
    server.enqueue(tagsPath, late.held(Reply::json(R"({"results":[{"tag_name":"late"}]})")));
    ASSERT_TRUE(KitDriver::typeText(field, "e"));
    ASSERT_TRUE(runUntil([&] { return recordsAt(tagsPath).size() == 2; }, 60'000));
    ASSERT_TRUE(KitDriver::tap(screen->searchView()->clearBtn()));
    late.open();
    ASSERT_TRUE(runUntil([&] { return session->runningCount() == 0; }, 60'000));
    runPending();
    EXPECT_EQ(screen->searchView()->tags(), QStringList({"sea", "mountains", "city"}));

    // No matching tag name brings the defaults back instead of an empty strip.
    server.enqueue(tagsPath, Reply::json(R"({"results":[]})"));
    ASSERT_TRUE(KitDriver::typeText(field, "zzzz"));
    ASSERT_TRUE(runUntil([&] { return session->runningCount() == 0 && recordsAt(tagsPath).size() == 3; }, 20000));
    runPending();
    EXPECT_EQ(screen->searchView()->tags(), QStringList({"sea", "mountains", "city"}));
}

TEST_F(WebSourceTest, TheTokenIsFetchedAgainWhenMissingRefusedOrExpired)
{
    // The first token request fails: the error view shows; the next search fetches a token first.
    server.enqueue(tokenPath, Reply::json(R"({"error":"server_error"})", 500));
    auto screen = show(std::make_shared<DevianArtViewController>(devianArtModel()));
    ASSERT_TRUE(runUntil([&] { return recordsAt(tokenPath).size() == 1 && session->runningCount() == 0; }, 20000));
    runPending();
    EXPECT_TRUE(screen->errorView()->isVisible());
    submit(*screen, "sky");
    settle(screen->viewModel());
    EXPECT_EQ(recordsAt(tokenPath).size(), 2);
    EXPECT_EQ(recordsAt(browsePath).size(), 1);
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 30);
    EXPECT_FALSE(screen->errorView()->isVisible());

    // A browse refused for its token renews the token once and asks again.
    server.enqueue(browsePath, Reply::json(R"({"error":"invalid_token"})", 401));
    submit(*screen, "sea");
    settle(screen->viewModel());
    EXPECT_EQ(recordsAt(tokenPath).size(), 3);
    EXPECT_EQ(recordsAt(browsePath).size(), 3);
    EXPECT_FALSE(screen->errorView()->isVisible());

    // An hour later the token has expired: a new one comes before the next browse.
    scope.advance(3600);
    submit(*screen, "owl");
    settle(screen->viewModel());
    QList<standin::Record> records;
    for (const auto& r : server.records())
        if (r.path.startsWith("/art-community/")) records << r;
    ASSERT_GE(records.size(), 2);
    EXPECT_EQ(records[records.size() - 2].path, tokenPath);
    EXPECT_EQ(records.last().path, browsePath);
}
