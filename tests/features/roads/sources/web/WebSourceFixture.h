/*
 * Gives web source tests a live screen and the steps to drive it. SetUp starts the server first,
 * because its base URLs go into the client configuration, then stacks manager, API, repository and
 * keywords on one shared session; the model factories wrap that repository in use cases. A test
 * shows a screen, submits text and calls settle before it looks at the grid, since replies arrive
 * through the event loop while the grid's reload waits for the scope's clock. Afterwards the
 * server's records tell what was requested, and the picker holds the addresses that were chosen.
 */
#pragma once

#include "data/api/GetDevianArtToken.h"
#include "data/api/OnlineAssetsApiImpl.h"
#include "data/api/OnlineAssetsRepositoryImpl.h"
#include "data/api/PopulateDefaultSearchKeywords.h"
#include "data/api/SearchDevianArt.h"
#include "data/api/SearchDevianArtKeywordSuggestions.h"
#include "data/api/SearchGoogle.h"
#include "data/api/SearchUnsplash.h"
#include "data/network/NetworkManagerImpl.h"
#include "features/roads/sources/photolab/OnlineAssetDelegate.h"
#include "features/roads/sources/web/DevianArtViewController.h"
#include "features/roads/sources/web/GoogleViewController.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/ImageLoader.h"
#include "platform/net/Reachability.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "tools/standin/StandinServer.h"
#include "ui/controls/DesignableUITextField.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <memory>

namespace ornivel::test {

// Focus follows only in the active window.
inline void activate(KitScope& scope)
{
    scope.window().activateWindow();
    // Activation is granted by the window system some time after the request, so the event loop
    // has to run. The result is not checked: a window that stays inactive ends the wait at the
    // limit without failing the test here.
    runUntil([&] { return scope.window().isActiveWindow(); }, 2000);
}

class FixedTags : public GetPhotoSourceSearchTagsProtocol {
public:
    // Read on every execute, so a test can swap the tags, or reset them to nullopt for a source
    // without tags, through the fixture's tags pointer.
    std::optional<Keyword> keyword = Keyword{QStringList{"sea", "mountains", "city"}};
    std::optional<Keyword> execute() const override { return keyword; }
};

// The picker's side of a web source: the addresses it was handed.
class RecordingPicker : public OnlineAssetDelegate {
public:
    QStringList urls;
    void onlineAssetSelected(const QString& urlString) override { urls << urlString; }
};

// The web sources over the real client, repository and use cases, pointed at a stand-in on a
// loopback port, in a kit scope with a manual clock (the grid reloads 0.1 s after a change).
class WebSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps the tests independent of the machine's own network. The override is static and
        // would outlast the fixture, so TearDown takes it off again.
        Reachability::setTestOverride(true);
        // A failure here leaves repository and keywords null; gtest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(server.start());
        // The manager and the repository get the same session, which lets settle watch one
        // runningCount for both.
        auto manager = std::make_shared<NetworkManagerImpl>(
            session, NetworkManagerConfig{server.generationBaseUrl(), server.feedbackBaseUrl(), "generation-token"});
        auto api = std::make_shared<OnlineAssetsApiImpl>(
            manager, OnlineAssetsConfig{server.artCommunityBaseUrl(), "12345", "0123456789abcdef0123456789abcdef",
                                        server.stockPhotoBaseUrl(), "stock-key", server.webSearchBaseUrl()});
        repository = std::make_shared<OnlineAssetsRepositoryImpl>(api, tags, session);
        keywords = std::make_shared<PopulateDefaultSearchKeywords>(repository);
    }

    void TearDown() override
    {
        // Thumbnails still on their way end before the program does.
        runUntil([] { return ImageLoader::shared().pendingCount() == 0; }, 20000);
        Reachability::setTestOverride(std::nullopt);
    }

    // Each call makes a new model with a use case of its own; the repository and the keywords are
    // shared by all models of a test.
    std::unique_ptr<UnsplashSourceViewModel> unsplashModel()
    {
        return std::make_unique<UnsplashSourceViewModel>(std::make_shared<SearchUnsplash>(repository), keywords);
    }
    std::unique_ptr<GoogleSourceViewModel> googleModel()
    {
        return std::make_unique<GoogleSourceViewModel>(std::make_shared<SearchGoogle>(repository), keywords);
    }
    std::unique_ptr<DevianArtSourceViewModel> devianArtModel()
    {
        return std::make_unique<DevianArtSourceViewModel>(std::make_shared<GetDevianArtToken>(repository),
                                                          std::make_shared<SearchDevianArt>(repository),
                                                          std::make_shared<SearchDevianArtKeywordSuggestions>(repository),
                                                          keywords);
    }

    // Shows a source as the window's root, with the recording picker as its delegate.
    template <typename Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen)
    {
        // Set before the screen is shown, so that nothing it reports from then on is lost. All
        // screens of one test report into the same picker, whose list is not cleared in between.
        screen->setDelegate(&picker);
        scope.show(screen);
        activate(scope);
        return screen;
    }

    // Waits for every request to be answered, then lets the delayed grid reload run.
    void settle(WebSourceViewModel& model)
    {
        // Both conditions are needed: the model's flag covers its own search, the count covers
        // whatever else runs on the session. A timeout is recorded as a failure, but the steps
        // below still run.
        EXPECT_TRUE(runUntil([&] { return !model.isLoading() && session->runningCount() == 0; }, 20000));
        // Work queued by the last reply has to run before the clock moves; a reload scheduled
        // after the advance would not fire in it.
        runPending();
        scope.advance(WebSourceViewController::kReloadDelay);
        if (auto* grid = KitDriver::find<CollectionView>(&scope.window(), "imageCollectionView")) grid->layoutIfNeeded();
    }

    void submit(WebSourceViewController& screen, const QString& text)
    {
        auto* field = screen.searchView()->searchField();
        field->setFocus();
        // Selecting the old text makes the typed text replace it; otherwise a search for "nothing"
        // after "forest" would be sent with both words in it.
        field->selectAll();
        // A failed assertion leaves this helper only, before Return is pressed; the calling test
        // goes on.
        ASSERT_TRUE(KitDriver::typeText(field, text)) << KitDriver::failureReason().toStdString();
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Brings the grid's last cell into view, which asks for the next page.
    void scrollToEnd(WebSourceViewController& screen)
    {
        CollectionView* grid = screen.imageCollectionView();
        const int count = grid->numberOfItems(0);
        // With no items the index below would be -1.
        if (count == 0) return;
        grid->scrollToItem(IndexPath::forItem(count - 1), CollectionView::ScrollPosition::Bottom, false);
        grid->layoutIfNeeded();
    }

    // Compares the path exactly, without the query, and keeps the order in which the requests were
    // recorded.
    QList<standin::Record> recordsAt(const QString& path) const
    {
        QList<standin::Record> found;
        for (const auto& r : server.records())
            if (r.path == path) found << r;
        return found;
    }

    static QString queryValue(const standin::Record& r, const QString& key)
    {
        // Fully decoded, "a%20b" compares equal to "a b". A key that is not in the query gives an
        // empty string.
        return QUrlQuery(r.query).queryItemValue(key, QUrl::FullyDecoded);
    }

    void screenshot(const QString& name, const QString& heading = {})
    {
        runPending();
        EXPECT_TRUE(Screenshots::keep(&scope.window(), name, heading));
    }

    // Declared first, so the kit scope exists before the other members are made and is destroyed
    // after them.
    KitScope scope;
    standin::StandinServer server;
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    std::shared_ptr<FixedTags> tags = std::make_shared<FixedTags>();
    std::shared_ptr<OnlineAssetsRepositoryImpl> repository;
    std::shared_ptr<PopulateDefaultSearchKeywords> keywords;
    RecordingPicker picker;
};

} // namespace ornivel::test
