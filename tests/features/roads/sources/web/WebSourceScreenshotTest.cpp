/*
 * Walks three web source screens through their start state, a search, an empty search and a
 * failing one, in two looks: 2 x 3 x 4 = 24 pictures. Within a tab each step goes on from the
 * screen the last one left, so the order of the steps matters.
 */
#include "tests/features/roads/sources/web/WebSourceFixture.h"

using namespace ornivel;
using namespace ornivel::test;
using standin::Reply;

// Each tab with results, with a search that found nothing, and in error, light and dark.
TEST_F(WebSourceTest, ScreenshotsOfTheThreeTabs)
{
    const std::pair<UserInterfaceStyle, const char*> looks[] = {{UserInterfaceStyle::Light, "light"},
                                                                {UserInterfaceStyle::Dark, "dark"}};
    struct Tab {
        const char* name;
        // A factory and not a screen, so that each look starts with a new screen and a new model.
        std::function<std::shared_ptr<WebSourceViewController>()> make;
        // Where this source sends its search; the failing reply has to be queued for exactly this
        // path.
        QString path;
    };
    const Tab tabs[] = {
        {"art", [this] { return std::make_shared<DevianArtViewController>(devianArtModel()); },
         "/art-community/api/v1/oauth2/browse/tags"},
        {"stock", [this] { return std::make_shared<UnsplashViewController>(unsplashModel()); }, "/stock-photos/search/photos"},
        {"web", [this] { return std::make_shared<GoogleViewController>(googleModel()); }, "/web-search/search"},
    };
    for (const auto& [style, look] : looks) {
        scope.window().setOverrideUserInterfaceStyle(style);
        for (const Tab& tab : tabs) {
            auto screen = show(tab.make());
            WebSourceViewModel* model = nullptr;
            // The screen is held by its base type, and the model is reached through the concrete
            // class. One cast matches per tab; the assertion stops a tab of some other type.
            if (auto* art = dynamic_cast<DevianArtViewController*>(screen.get())) model = &art->viewModel();
            if (auto* stock = dynamic_cast<UnsplashViewController*>(screen.get())) model = &stock->viewModel();
            if (auto* web = dynamic_cast<GoogleViewController*>(screen.get())) model = &web->viewModel();
            ASSERT_TRUE(model);
            settle(*model);
            screenshot(QStringLiteral("web-source-%1-tags-%2").arg(tab.name, look));

            submit(*screen, "forest");
            settle(*model);
            // Thumbnails come through the image loader: every one asked for is in.
            EXPECT_TRUE(runUntil([&] { return session->runningCount() == 0 && ImageLoader::shared().pendingCount() == 0; }, 20'000));
            runPending();
            screenshot(QStringLiteral("web-source-%1-results-%2").arg(tab.name, look));

            submit(*screen, "nothing");
            settle(*model);
            screenshot(QStringLiteral("web-source-%1-empty-%2").arg(tab.name, look));

            // Queued only after the empty search has settled, so the request that picks up the 503
            // is the search submitted next.
            server.enqueue(tab.path, Reply::text("Service unavailable", 503));
            submit(*screen, "forest");
            settle(*model);
            EXPECT_TRUE(screen->errorView()->isVisible()) << tab.name;
            screenshot(QStringLiteral("web-source-%1-error-%2").arg(tab.name, look));
        }
    }
}
