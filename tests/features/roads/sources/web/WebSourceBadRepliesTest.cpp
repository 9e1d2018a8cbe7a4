// The web sources against services whose replies trickle in or are bad: every search ends with
// the error view, and a picture download ends without a picture, by the request's deadline.
#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "tests/support/BadReplyServer.h"

using namespace ornivel;
using namespace ornivel::test;
using namespace std::chrono_literals;

TEST_F(WebSourceTest, SearchesThatTrickleOrComeBackBadEndWithTheErrorViewAndDownloadsWithNothing)
{
    BadReplyServer bad;
    bad.setTrickleIntervalMs(50);
    ASSERT_TRUE(bad.start());
    session->setDefaultDeadline(HttpTaskKind::Plain, 300ms);
    session->setDefaultDeadline(HttpTaskKind::Download, 300ms);
    auto manager = std::make_shared<NetworkManagerImpl>(session, NetworkManagerConfig{bad.baseUrl(), bad.baseUrl(), "token"});
    auto api = std::make_shared<OnlineAssetsApiImpl>(
        manager, OnlineAssetsConfig{bad.baseUrl() + "/art-community", "12345", "0123456789abcdef0123456789abcdef",
                                    bad.baseUrl() + "/stock-photos", "stock-key", bad.baseUrl() + "/web-search"});
    repository = std::make_shared<OnlineAssetsRepositoryImpl>(api, tags, session);
    keywords = std::make_shared<PopulateDefaultSearchKeywords>(repository);

    using Kind = BadReplyServer::Kind;
    const struct {
        const char* name;
        std::function<std::shared_ptr<WebSourceViewController>()> make;
    } tabs[] = {
        {"web search", [&] { return show(std::make_shared<GoogleViewController>(googleModel())); }},
        {"stock photos", [&] { return show(std::make_shared<UnsplashViewController>(unsplashModel())); }},
        {"art community", [&] { return show(std::make_shared<DevianArtViewController>(devianArtModel())); }},
    };
    for (const auto& tab : tabs) {
        for (const Kind kind : {Kind::trickle, Kind::html500}) {
            bad.setKind(kind);
            SCOPED_TRACE(tab.name + (" " + BadReplyServer::kindName(kind).toStdString()));
            auto screen = tab.make();
            submit(*screen, "lantern");
            ASSERT_TRUE(runUntil([&] { return screen->errorView()->isVisible() && session->runningCount() == 0; }, 10'000));
            EXPECT_EQ(screen->imageCollectionView()->numberOfItems(0), 0);
        }
    }

    for (const auto kind : {BadReplyServer::Kind::trickle, BadReplyServer::Kind::truncatedJpeg}) {
        bad.setKind(kind);
        std::optional<std::optional<Image>> downloaded;
        repository->downloadImage(bad.baseUrl() + "/web-pictures/lantern.jpg", [&](std::optional<Image> image) { downloaded = image; });
        ASSERT_TRUE(runUntil([&] { return downloaded.has_value(); }, 10'000)) << BadReplyServer::kindName(kind).toStdString();
        EXPECT_FALSE(downloaded->has_value()) << BadReplyServer::kindName(kind).toStdString();
    }
}
