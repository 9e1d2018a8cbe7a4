#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "tests/support/ReplyGate.h"
#include "platform/kit/lists/CollectionViewCell.h"
#include "platform/kit/views/Label.h"
#include "tools/standin/WebServiceReplies.h"

#include <QThreadPool>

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

    // The earlier query's own page, which the app would show were it not dropped.
    standin::Record cats;
    cats.method = QStringLiteral("GET");
    cats.query = QStringLiteral("q=cats");
    ReplyGate late;
    server.enqueue(searchPath, late.held(standin::WebServiceReplies::webSearch(cats, QStringLiteral("/search"))));
    model->searchGoogle("cats");
    ASSERT_TRUE(server.waitForRecords(1, 60'000));
    model->searchGoogle("dogs");
    ASSERT_TRUE(runUntil([&] { return model->googleAsset.value().has_value(); }, 60'000)) << "the later query is answered first";
    late.open();
    ASSERT_TRUE(runUntil([&] { return session->runningCount() == 0; }, 60'000));
    QThreadPool::globalInstance()->waitForDone(); // the late page is read on a worker
    runPending();
    const auto shown = model->googleAsset.value();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), standin::WebServiceReplies::webResults);
    EXPECT_TRUE(shown->first().ou->contains("web-dogs-1"));
}
