#include "tests/features/roads/sources/photolab/PhotoLabFixture.h"

#include "data/api/DownloadOnlineAssetProtocol.h"
#include "features/roads/sources/photolab/AlbumCell.h"
#include "features/roads/sources/photolab/OnlineAssetDelegate.h"
#include "features/roads/sources/photolab/OnlineAssetSource.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/TextField.h"
#include "platform/media/ImageLoader.h"
#include "platform/net/Reachability.h"
#include "tools/standin/StandinServer.h"
#include "ui/style/LoaderOverlay.h"
#include "ui/style/UIColor.h"

#include <QDir>
#include <QRegularExpression>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using Source = GalleryViewController::AssetSource;

// A web source as the web tabs behave towards the picker: it keeps typed text and hands over the
// address of a chosen picture.
class FakeWebSource : public ViewController, public OnlineAssetSource {
public:
    // Kept as a plain pointer: the source does not own the picker.
    void setDelegate(OnlineAssetDelegate* picker) override { m_delegate = picker; }
    OnlineAssetDelegate* delegate() const override { return m_delegate; }
    // Calls the delegate without a null check, so the picker must have set itself as delegate
    // first.
    void choose(const QString& url) { m_delegate->onlineAssetSelected(url); }
    // Null until viewDidLoad has run; afterwards the source's view owns it as its Qt parent.
    QLineEdit* search = nullptr;

protected:
    void viewDidLoad() override
    {
        auto* column = new QVBoxLayout(view());
        search = new QLineEdit(view());
        search->setObjectName("search");
        column->addWidget(search);
    }

private:
    OnlineAssetDelegate* m_delegate = nullptr;
};

// Downloads as the tests script them.
class ScriptedDownload : public DownloadOnlineAssetProtocol {
public:
    // Never calls the completion itself, so a download stays in progress until the test calls
    // pending.
    void execute(const QString& urlString, OnlineImageCompletion completion) override
    {
        requests << urlString;
        // Only the newest completion is kept. A second request replaces the first, so a test has
        // to answer one before it chooses the next picture.
        pending = std::move(completion);
    }
    QStringList requests;
    OnlineImageCompletion pending;
};

// Adds to the base fixture a fixed network state, a fake web tab and a download the tests answer
// by hand.
class GalleryViewControllerTest : public PhotoLabFixture {
protected:
    void SetUp() override
    {
        // The base registers the lab's screens first, so the fake web source below is registered
        // after them.
        PhotoLabFixture::SetUp();
        // Pins the network state to online, so results do not depend on the machine that runs the
        // tests.
        Reachability::setTestOverride(true);
        Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, OnlineAssetSource::kUnsplashIdentifier, [this] {
            auto source = std::make_shared<FakeWebSource>();
            // The fixture shares ownership with the caller of the factory, which lets a test reach
            // the very screen the picker shows.
            unsplash = source;
            return source;
        });
    }
    void TearDown() override
    {
        // The factory captures this fixture, so it has to go before the fixture is destroyed.
        Storyboard::unregisterFactory(PhotoLabConfigurable::kStoryboard, OnlineAssetSource::kUnsplashIdentifier);
        // The override is static and would otherwise carry over into later tests; nullopt removes
        // it.
        Reachability::setTestOverride(std::nullopt);
        PhotoLabFixture::TearDown();
    }

    // The lab over a picker whose downloads the test answers.
    PhotoLabNavController* openScripted(std::optional<PhotoLabOutputType> type = PhotoLabOutputType::original)
    {
        // Has to be registered before open, which is where the lab gets made. The picker receives
        // the fixture's own download object, so requests and pending show what the picker asked
        // for.
        Storyboard::registerFactory(PhotoLabConfigurable::kStoryboard, PhotoLabConfigurable::kIdentifier, [this] {
            return std::make_shared<PhotoLabNavController>(std::make_shared<GalleryViewController>(download));
        });
        PhotoLabNavController* nav = open({PhotoLabParent::Remix, std::nullopt, type});
        // Repeats the registration from SetUp once the lab exists, as the scripted factory is
        // wanted only while this lab is made.
        registerPhotoLabScreens();
        return nav;
    }

    // Brings the tab into view before asking for its cell, since the strip is wider than the
    // window and a tab may be scrolled out. The scroll is not animated and the layout is forced,
    // so the cell can be read at once. The cast gives null if there is no AlbumCell at that place.
    static AlbumCell* tab(GalleryViewController& picker, int item)
    {
        CollectionView* strip = picker.albumCollectionView();
        strip->scrollToItem(IndexPath::forItem(item), CollectionView::ScrollPosition::CenteredHorizontally, false);
        strip->layoutIfNeeded();
        return qobject_cast<AlbumCell*>(picker.albumCollectionView()->cellForItem(IndexPath::forItem(item)));
    }

    // The loader counts as shown for as long as an overlay can be found in the picker's view.
    static bool loaderShown(GalleryViewController& picker) { return LoaderOverlay::find(picker.view()) != nullptr; }

    std::shared_ptr<FakeWebSource> unsplash;
    // The test framework builds a new fixture for each test, so requests starts empty every time.
    std::shared_ptr<ScriptedDownload> download = std::make_shared<ScriptedDownload>();
};

} // namespace

// Checks the order of the tabs and that a title converts to its source and back without loss.
TEST(GalleryAssetSource, RawValuesAreTheTabTitles)
{
    struct Case { Source source; QString raw; };
    const Case cases[] = {{Source::gallery, "Gallery"}, {Source::browseArt, "Browse Art"}, {Source::unsplash, "Unsplash"},
                          {Source::google, "Google"}};
    // An assertion that stops the test, because the loop below indexes four entries.
    ASSERT_EQ(GalleryViewController::allCases().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(GalleryViewController::allCases()[i], cases[i].source);
        EXPECT_EQ(GalleryViewController::rawValue(cases[i].source), cases[i].raw);
        EXPECT_EQ(GalleryViewController::assetSource(cases[i].raw), cases[i].source);
    }
    // Titles must match exactly: "gallery" differs in case, "BrowseArt" lacks the space and
    // "Google " has one too many, so none of them yields a source.
    for (const char* other : {"gallery", "BrowseArt", "", "Google "}) EXPECT_FALSE(GalleryViewController::assetSource(other));
}

TEST_F(GalleryViewControllerTest, TabsShowOneSourceAtATimeAndSourcesKeepTheirState)
{
    PhotoLabNavController* nav = openScripted();
    GalleryViewController* picker = nav->picker();
    EXPECT_EQ(picker->selectedSource, Source::gallery);
    EXPECT_TRUE(picker->galleryVC()->isVisible());
    for (QWidget* hidden : {picker->devianVC(), picker->unsplashVC(), picker->googleVC()}) EXPECT_FALSE(hidden->isVisible());
    // Both colours are resolved against the same view, because a named colour can differ between
    // the light and dark styles.
    EXPECT_EQ(tab(*picker, 0)->backView()->layer().backgroundColor().resolved(picker->view()),
              UIColor::requiredNamedColor("Primary").resolved(picker->view()));
    ASSERT_TRUE(unsplash);
    EXPECT_EQ(unsplash->delegate(), static_cast<OnlineAssetDelegate*>(picker));
    // A web tab the storyboard cannot make stays, empty.
    EXPECT_EQ(picker->sourceScreen(Source::browseArt), nullptr);
    shoot("photolab_picker_gallery");

    // Items follow the order of allCases, so item 2 is Unsplash and item 1 is Browse Art.
    ASSERT_TRUE(KitDriver::tapItem(picker->albumCollectionView(), IndexPath::forItem(2)));
    EXPECT_EQ(picker->selectedSource, Source::unsplash);
    EXPECT_TRUE(picker->unsplashVC()->isVisible());
    EXPECT_FALSE(picker->galleryVC()->isVisible());
    // The text is typed before leaving for another tab and read after coming back. A source
    // rebuilt on each selection would return with an empty field.
    ASSERT_TRUE(KitDriver::typeText(unsplash->search, "mountains"));
    ASSERT_TRUE(KitDriver::tapItem(picker->albumCollectionView(), IndexPath::forItem(1)));
    shoot("photolab_picker_empty_tab");
    ASSERT_TRUE(KitDriver::tapItem(picker->albumCollectionView(), IndexPath::forItem(2)));
    EXPECT_EQ(unsplash->search->text(), QString("mountains")) << "the same screen, kept while hidden";
    EXPECT_EQ(picker->sourceScreen(Source::unsplash), unsplash.get());
}

// Goes through all 16 pairs of selected tab and inspected tab. With tab 2 selected, for instance,
// tab 2 must be tinted OnPrimary and tabs 0 and 1 OnSurfaceVariant1, while tab 3 must keep its
// original rendering.
TEST_F(GalleryViewControllerTest, TabIconsFollowTheTextExceptTheWebSearch)
{
    PhotoLabNavController* nav = openScripted();
    GalleryViewController* picker = nav->picker();
    for (int selected = 0; selected < 4; ++selected) {
        picker->selectSource(selected);
        for (int i = 0; i < 4; ++i) {
            AlbumCell* cell = tab(*picker, i);
            ASSERT_NE(cell, nullptr);
            EXPECT_FALSE(cell->imageView()->isHidden()) << "every tab has its icon";
            const bool google = i == 3;
            EXPECT_EQ(cell->imageView()->renderingMode(),
                      google ? ImageRenderingMode::Original : ImageRenderingMode::Template);
            const QString text = i == selected ? "OnPrimary" : "OnSurfaceVariant1";
            // The tint is checked only for template icons; an icon rendered as Original is drawn
            // in its own colours.
            if (!google)
                EXPECT_EQ(cell->imageView()->tintColor().resolved(cell), UIColor::requiredNamedColor(text).resolved(cell));
        }
    }
    AlbumCell unknown;
    unknown.configure("No such tab");
    EXPECT_TRUE(unknown.imageView()->isHidden()) << "a tab without an icon shows its title alone";
}

// Makes three choices in one lab: one offline, one whose download fails and one that succeeds. The
// lab has to survive the first two for the third to work.
TEST_F(GalleryViewControllerTest, AWebPictureIsDownloadedBehindTheLoaderAndHandedToTheLab)
{
    PhotoLabNavController* nav = openScripted();
    GalleryViewController* picker = nav->picker();

    Reachability::setTestOverride(false);
    unsplash->choose("https://pictures.example/a.jpg");
    // Lets queued work run first, so that the empty request list is not merely a request that has
    // yet to arrive.
    QCoreApplication::processEvents();
    EXPECT_TRUE(download->requests.isEmpty()) << "offline: nothing happens";
    EXPECT_FALSE(loaderShown(*picker));

    Reachability::setTestOverride(true);
    unsplash->choose("https://pictures.example/broken.jpg");
    // Waiting for the loader also makes sure the download has been asked for before pending is
    // called.
    ASSERT_TRUE(runUntil([&] { return loaderShown(*picker); }));
    // An empty optional is how a download reports that it got no picture.
    download->pending(std::nullopt);
    ASSERT_TRUE(runUntil([&] { return !loaderShown(*picker); }));
    EXPECT_EQ(opener->presentedViewController(), nav) << "a failed download leaves the user on the picker";

    unsplash->choose("https://pictures.example/b.jpg");
    // Read without running the event loop, so the picker has to pass the address on within the
    // choose call itself.
    EXPECT_EQ(download->requests.last(), QString("https://pictures.example/b.jpg"));
    const Image downloaded = picture(Qt::darkYellow);
    download->pending(downloaded);
    // The lab closes first and the opener is told afterwards, hence two waits in this order.
    ASSERT_TRUE(labGone());
    ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }));
    EXPECT_TRUE(*opener->results[0].original == downloaded);
}

TEST_F(GalleryViewControllerTest, TheBackControlClosesTheLabAndEmptiesTheImageCaches)
{
    ImageLoader& loader = ImageLoader::shared();
    // Both caches are given an entry beforehand; if they started empty, the checks at the end
    // would prove nothing.
    loader.memoryCache().insert("key", LoadedImage{}, 10);
    ASSERT_TRUE(loader.diskCache().write("key", "bytes"));
    PhotoLabNavController* nav = openScripted();
    ASSERT_TRUE(tapBack(*nav));
    ASSERT_TRUE(labGone());
    EXPECT_TRUE(opener->results.empty());
    EXPECT_EQ(loader.memoryCache().count(), 0);
    // The memory cache is checked straight away, but the disk cache is given time to empty while
    // events run.
    ASSERT_TRUE(runUntil([&] { return loader.diskCache().totalSize() == 0; }));
}

TEST_F(GalleryViewControllerTest, TheProgramsDownloadFetchesTheChosenPictureFromTheService)
{
    standin::StandinServer server;
    ASSERT_TRUE(server.start());
    // The lab as the program makes it, with the container's download.
    PhotoLabNavController* nav = open({PhotoLabParent::Remix, std::nullopt, PhotoLabOutputType::original});
    ASSERT_NE(nav->picker()->downloadOnlineAsset, nullptr);
    // The size in the query is what the test looks for later: w=320 and h=200 must come back as a
    // picture of 320 by 200 pixels.
    unsplash->choose(server.baseUrl() + "/web-pictures/lake.png?w=320&h=200");
    // Waits with an explicit limit, as a real transfer has to finish before the lab can close.
    ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }, 15000));
    EXPECT_EQ(opener->results[0].original->pixelSize(), QSize(320, 200));
    // One choice must cause exactly one request.
    EXPECT_EQ(server.records().size(), 1);
}

TEST_F(GalleryViewControllerTest, TheTabStripStartsInLineWithTheRowsAndItsArrowsCoverNoTab)
{
    PhotoLabNavController* nav = openScripted();
    GalleryViewController* picker = nav->picker();
    CollectionView* strip = picker->albumCollectionView();
    strip->layoutIfNeeded();
    const auto first = strip->layoutAttributesForItem(IndexPath::forItem(0));
    ASSERT_TRUE(first);
    // Adds the strip's own position in the picker to the first tab's position in the strip, so the
    // 16 holds however the two share the distance.
    EXPECT_EQ(strip->mapTo(picker->view(), QPoint(0, 0)).x() + first->frame.left(), 16) << "off the window's edge, as the rows";
    // The content ends 20 beyond the last tab, which leaves room after it when the strip is
    // scrolled to its end.
    EXPECT_EQ(strip->layoutAttributesForItem(IndexPath::forItem(3))->frame.right() + 20, strip->contentSize().width());

    // The four tabs are wider than the phone-sized window: walk the strip from end to end and
    // check that no arrow shown lies over a tab's icon.
    auto iconsUncovered = [&] {
        strip->layoutIfNeeded();
        for (auto* hint : strip->findChildren<QWidget*>(QRegularExpression("^overflowHint"))) {
            if (!hint->isVisible()) continue;
            for (CollectionViewCell* cell : strip->visibleCells()) {
                auto* icon = qobject_cast<AlbumCell*>(cell)->imageView();
                // The icon is moved into the strip's coordinates and cut to the viewport, so a
                // part already scrolled out of sight cannot count as covered.
                const QRect shown = QRect(icon->mapTo(strip, QPoint(0, 0)), icon->size()) & strip->viewport()->geometry();
                if (shown.intersects(hint->geometry())) return false;
            }
        }
        return true;
    };
    const double end = strip->scrollModel().maximumContentOffset().x();
    ASSERT_GT(end, 0) << "the strip overflows at this width";
    // Runs 40 past the end and clamps, so the very end is reached even if it is no multiple of 10:
    // with an end of 123, the offset goes from 120 to 123 and stays there. The maximum is read
    // afresh on every pass, in case layout changes it.
    for (double x = 0; x <= end + 40; x += 10) {
        strip->setContentOffset(QPointF(std::min(x, strip->scrollModel().maximumContentOffset().x()), 0));
        EXPECT_TRUE(iconsUncovered()) << "at offset " << x;
    }
    shoot("photolab_picker_strip_end");
}

// Tries both keys on a lab that shows only the picker, then Escape with a crop step above it,
// where a key press must take away one screen and not the lab.
TEST_F(GalleryViewControllerTest, EscapeAndAltLeftCloseTheLabAsItsBackControlDoes)
{
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; };
    for (const Case& c : {Case{Qt::Key_Escape, Qt::NoModifier}, Case{Qt::Key_Left, Qt::AltModifier}}) {
        // Filled again for each key, because closing the previous lab emptied the cache.
        ImageLoader::shared().memoryCache().insert("key", LoadedImage{}, 10);
        openScripted();
        ASSERT_TRUE(KitDriver::pressKey(&scope.window(), c.key, c.modifiers));
        ASSERT_TRUE(labGone());
        EXPECT_TRUE(opener->results.empty());
        EXPECT_EQ(ImageLoader::shared().memoryCache().count(), 0);
    }

    // With the crop step on top, the key goes back to the picker first.
    registerSteps();
    PhotoLabNavController* nav = openScripted(PhotoLabOutputType::cropped);
    nav->picker()->localAssetPicked(picture(Qt::red));
    // Waits for the push to finish, so that the key press meets a settled stack of two screens.
    ASSERT_TRUE(runUntil([&] { return crop && nav->viewControllers().size() == 2 && !nav->isTransitioning(); }));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape));
    ASSERT_TRUE(runUntil([&] { return nav->viewControllers().size() == 1 && !nav->isTransitioning(); }));
    EXPECT_EQ(opener->presentedViewController(), nav);
}
