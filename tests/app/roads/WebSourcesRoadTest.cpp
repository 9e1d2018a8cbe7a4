// The photo lab's web sources as the remix reaches them: a search typed on the art-community tab
// or the web-search tab asks that service, a found picture is downloaded, cropped and becomes the
// remix picture. (The stock-photo tab has its own road, with the remix.)
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/web/DevianArtViewController.h"
#include "features/roads/sources/web/GoogleViewController.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/ImageLoader.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/DesignableUITextField.h"

#include <QUrlQuery>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class WebSourcesRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    // The tools tab's remix, its upload, and the lab's tab at this index.
    template <typename Source>
    Source* openLabTab(int tab)
    {
        if (!openTool(4)) return nullptr;
        remixHome = waitForScreen<ImageRemixBaseViewController>();
        if (!remixHome || !KitDriver::tap(remixHome->remixInput()->imageImportView()->uploadBtn())) return nullptr;
        lab = waitForScreen<GalleryViewController>();
        if (!lab || !KitDriver::tapItem(lab->albumCollectionView(), IndexPath::forItem(tab))) return nullptr;
        Source* source = nullptr;
        waitFor([&] { return (source = childOf<Source>(*lab)) && source->view()->isVisible(); });
        return source;
    }

    // Types the words into the tab's search field and presses Return; true once pictures show.
    bool search(WebSourceViewController& source, const QString& words)
    {
        DesignableUITextField* field = source.searchView()->searchField();
        if (!KitDriver::typeText(field, words) || !KitDriver::pressKey(&window(), Qt::Key_Return)) return false;
        // The thumbnails too, as a person would wait for them.
        return waitFor([&] { return source.imageCollectionView()->numberOfItems(0) > 0; }) &&
               waitFor([&] { return ImageLoader::shared().pendingCount() == 0; });
    }

    // Picks the first picture, crops it as it comes and goes back to the remix with it.
    void pickFirstAndCrop(WebSourceViewController& source, const QString& name)
    {
        ASSERT_TRUE(KitDriver::tapItem(source.imageCollectionView(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();
        ASSERT_TRUE(waitForScreen<CropViewController>()) << screens().toStdString();
        ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("nextButton"))) << KitDriver::failureReason().toStdString();
        IRSingleViewController* remix = remixHome->remixInput();
        ASSERT_TRUE(waitFor([&] { return remix->viewModel.image().has_value() && topMost() == remixHome; })) << screens().toStdString();
        EXPECT_TRUE(lastRequest(QStringLiteral("/web-pictures/")) || lastRequest(QStringLiteral("/assets/")))
            << "the picture was downloaded";
        screenshot(name);
    }

    ImageRemixBaseViewController* remixHome = nullptr;
    GalleryViewController* lab = nullptr;
};

TEST_F(WebSourcesRoad, AnArtCommunitySearchGivesTheRemixItsPicture)
{
    auto* art = openLabTab<DevianArtViewController>(1);
    ASSERT_TRUE(art) << screens().toStdString();
    screenshot("photo_lab_art_tags");
    ASSERT_TRUE(search(*art, QStringLiteral("forest"))) << screens().toStdString();
    // The client's credentials buy a token, and the token the search.
    const auto token = lastRequest(QStringLiteral("/art-community/oauth2/token"));
    ASSERT_TRUE(token);
    std::optional<standin::Record> searched;
    QStringList asked;
    for (const auto& record : server.records()) {
        if (record.path.startsWith(QLatin1String("/art-community"))) asked << record.path + "?" + record.query;
        if (record.path == QLatin1String("/art-community/api/v1/oauth2/browse/tags")) searched = record;
    }
    ASSERT_TRUE(searched) << asked.join(", ").toStdString();
    EXPECT_TRUE(searched->header("authorization").startsWith(QStringLiteral("Bearer "))) << searched->header("authorization").toStdString();
    EXPECT_EQ(QUrlQuery(searched->query).queryItemValue(QStringLiteral("tag")), QStringLiteral("forest")) << searched->query.toStdString();
    screenshot("photo_lab_art_results");
    ASSERT_NO_FATAL_FAILURE(pickFirstAndCrop(*art, "remix_with_art_picture"));
}

TEST_F(WebSourcesRoad, AWebSearchGivesTheRemixItsPicture)
{
    auto* web = openLabTab<GoogleViewController>(3);
    ASSERT_TRUE(web) << screens().toStdString();
    screenshot("photo_lab_web_search");
    ASSERT_TRUE(search(*web, QStringLiteral("lighthouse"))) << screens().toStdString();
    const auto searched = lastRequest(QStringLiteral("/web-search/search"));
    ASSERT_TRUE(searched);
    EXPECT_TRUE(searched->query.contains(QStringLiteral("lighthouse"))) << searched->query.toStdString();
    screenshot("photo_lab_web_results");
    ASSERT_NO_FATAL_FAILURE(pickFirstAndCrop(*web, "remix_with_web_picture"));
}

} // namespace
