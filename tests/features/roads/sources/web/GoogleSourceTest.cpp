#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Label.h"
#include "tools/standin/WebServiceReplies.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

namespace {
const QString searchPath = QStringLiteral("/web-search/search");
}

TEST_F(WebSourceTest, WebSearchShowsOnePageAndAnEmptyReplyEmptiesTheGrid)
{
    auto screen = show(std::make_shared<GoogleViewController>(googleModel()));
    submit(*screen, "red fox");
    settle(screen->viewModel());
    ASSERT_EQ(recordsAt(searchPath).size(), 1);
    EXPECT_EQ(queryValue(recordsAt(searchPath).last(), "q"), "red fox");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), standin::WebServiceReplies::webResults);
    // Each picture reads by its place, so a listener tells them apart.
    CollectionViewCell* third = screen->imageCollectionView()->cellForItem(IndexPath::forItem(2));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->accessibleName(), QStringLiteral("Picture 3 of %1").arg(standin::WebServiceReplies::webResults));

    scrollToEnd(*screen);
    settle(screen->viewModel());
    EXPECT_EQ(recordsAt(searchPath).size(), 1) << "one page per search";

    ASSERT_TRUE(KitDriver::tapItem(screen->imageCollectionView(), IndexPath::forItem(2)));
    ASSERT_EQ(picker.urls.size(), 1);
    EXPECT_TRUE(picker.urls.first().startsWith(server.baseUrl() + "/web-pictures/web-red-fox-3.png"));

    // A page without result lines leaves nothing of the earlier search to pick.
    submit(*screen, "nothing");
    settle(screen->viewModel());
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0);
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_TRUE(screen->imageCollectionView()->visibleCells().isEmpty());

    server.enqueue(searchPath, Reply::dropped());
    submit(*screen, "city");
    settle(screen->viewModel());
    EXPECT_TRUE(screen->errorView()->isVisible());
    ASSERT_TRUE(KitDriver::tap(screen->retryBtn()));
    settle(screen->viewModel());
    EXPECT_EQ(queryValue(recordsAt(searchPath).last(), "q"), "city");
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), standin::WebServiceReplies::webResults);

    ASSERT_TRUE(KitDriver::tap(screen->searchView()->clearBtn()));
    EXPECT_EQ(screen->viewModel().googleAsset.value(), QList<GoogleAsset>{});
    EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0);
}

TEST_F(WebSourceTest, TheLatestWebQueryWinsWhateverArrivesLast)
{
    auto model = googleModel();
    EXPECT_EQ(model->googleAsset.value(), std::nullopt);
    model->clear();
    EXPECT_EQ(model->googleAsset.value(), std::nullopt) << "clearing before a search keeps the list absent";

    Reply late;
    late.body = "<div>a</div><div>{\"ou\":\"https://old.example/a.jpg\"}</div><div>b</div>";
    late.contentType = "text/html";
    late.delayMs = 400;
    server.enqueue(searchPath, late);
    model->searchGoogle("cats");
    ASSERT_TRUE(server.waitForRecords(1));
    model->searchGoogle("dogs");
    ASSERT_TRUE(runUntil([&] { return session->runningCount() == 0; }, 20000));
    const auto shown = model->googleAsset.value();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), standin::WebServiceReplies::webResults);
    EXPECT_TRUE(shown->first().ou->contains("web-dogs-1"));
}
