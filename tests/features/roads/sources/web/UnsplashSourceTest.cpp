#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "tests/support/ReplyGate.h"
#include "platform/kit/views/Label.h"
#include "tools/standin/WebServiceReplies.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {
const QString searchPath = QStringLiteral("/stock-photos/search/photos");
}

TEST_F(WebSourceTest, StockPhotosSearchPageRecoverAndHandOverAPicture)
{
    auto screen = show(std::make_shared<UnsplashViewController>(unsplashModel()));
    SearchComponent* bar = screen->searchView();
    EXPECT_EQ(bar->tags(), QStringList({"sea", "mountains", "city"}));
    EXPECT_TRUE(server.records().isEmpty()) << "nothing is searched before the user asks";

    submit(*screen, "red fox");
    settle(screen->viewModel());
    ASSERT_EQ(recordsAt(searchPath).size(), 1);
    EXPECT_EQ(recordsAt(searchPath).last().query, "query=red%20fox&page=1&per_page=30");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 30);
    EXPECT_FALSE(bar->tagCollectionView()->isVisible()) << "two results or more hide the keywords";

    scrollToEnd(*screen);
    settle(screen->viewModel());
    EXPECT_EQ(queryValue(recordsAt(searchPath).last(), "page"), "2");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 60);

    // The third page fails: the error view stands in for the grid; retry asks for that page again.
    server.enqueue(searchPath, Reply::text("Service unavailable", 503));
    scrollToEnd(*screen);
    settle(screen->viewModel());
    EXPECT_TRUE(screen->errorView()->isVisible());
    EXPECT_FALSE(screen->imageCollectionView()->isVisible());
    ASSERT_TRUE(KitDriver::tap(screen->retryBtn()));
    settle(screen->viewModel());
    EXPECT_EQ(queryValue(recordsAt(searchPath).last(), "page"), "3");
    EXPECT_FALSE(screen->errorView()->isVisible());
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), standin::WebServiceReplies::stockTotal);

    // The last page is shown: the end of the grid asks for nothing more.
    const auto sent = recordsAt(searchPath).size();
    scrollToEnd(*screen);
    settle(screen->viewModel());
    EXPECT_EQ(recordsAt(searchPath).size(), sent);
    EXPECT_EQ(screen->unsplashPage(), 3);

    ASSERT_TRUE(KitDriver::tapItem(screen->imageCollectionView(), IndexPath::forItem(0)));
    ASSERT_EQ(picker.urls.size(), 1);
    const auto first = screen->viewModel().UnsplashAsset.value()->results->first();
    EXPECT_EQ(picker.urls.first(), *first.urls->regular);

    // A new query starts again at page 1 and replaces the results.
    submit(*screen, "nothing");
    settle(screen->viewModel());
    EXPECT_EQ(queryValue(recordsAt(searchPath).last(), "page"), "1");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0);
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_TRUE(bar->tagCollectionView()->isVisible());

    ASSERT_TRUE(KitDriver::tap(bar->clearBtn()));
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0);
    EXPECT_FALSE(screen->emptyLabel()->isVisible());
    EXPECT_TRUE(screen->searchText().isEmpty());
}

TEST_F(WebSourceTest, AReplyToAnEarlierQueryIsDropped)
{
    auto model = unsplashModel();
    ReplyGate late;
    server.enqueue(searchPath, late.held(Reply::json(R"({"total":1,"total_pages":1,"results":[{"id":"old"}]})")));
    model->searchUnsplash("cats", 1);
    ASSERT_TRUE(server.waitForRecords(1, 60'000));
    model->searchUnsplash("dogs", 1);
    ASSERT_TRUE(runUntil([&] { return model->UnsplashAsset.value().has_value(); }, 60'000)) << "the later query is answered first";
    late.open();
    ASSERT_TRUE(runUntil([&] { return session->runningCount() == 0; }, 60'000));
    const auto shown = model->UnsplashAsset.value();
    ASSERT_TRUE(shown && shown->results);
    EXPECT_EQ(shown->results->size(), 30);
    EXPECT_NE(shown->results->first().id, "old");

    // A page on its way is not asked for twice, and clearing drops it.
    EXPECT_TRUE(model->searchUnsplash("dogs", 2));
    EXPECT_FALSE(model->searchUnsplash("dogs", 2));
    model->clear();
    ASSERT_TRUE(runUntil([&] { return session->runningCount() == 0; }, 20000));
    EXPECT_EQ(model->UnsplashAsset.value(), std::nullopt);
}

TEST_F(WebSourceTest, OfflineSearchShowsTheErrorViewAndRetryRecovers)
{
    auto screen = show(std::make_shared<UnsplashViewController>(unsplashModel()));
    Reachability::setTestOverride(false);
    submit(*screen, "sea");
    settle(screen->viewModel());
    EXPECT_TRUE(screen->errorView()->isVisible());
    EXPECT_TRUE(server.records().isEmpty());
    Reachability::setTestOverride(true);
    ASSERT_TRUE(KitDriver::tap(screen->retryBtn()));
    settle(screen->viewModel());
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 30);
}
