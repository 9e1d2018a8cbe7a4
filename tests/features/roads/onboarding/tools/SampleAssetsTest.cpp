// The sample assets of the fill and outpaint homes: their sections, their cell, and the placeholder
// grid of the face-swap home.
#include "data/api/DownloadOnlineAssetProtocol.h"
#include "features/blocks/tools/ToolsHomeAssetView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "ui/samples/GenerativeFillAssetsDataSource.h"
#include "ui/samples/ImageCollectionViewCell.h"
#include "ui/samples/OutpaintAssetsDataSource.h"

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Follows sample assets from the data source that sorts them into sections, through the cell that
// shows and downloads one, to the grid whose height follows its items. The fakes replace the use
// cases: one returns whatever list the test sets, the other holds back the download's completion
// until the test runs it. The samples are numbered from 1, so both the id and the paths tell which
// one is meant; index 1 is samples/2.png.
QList<SampleAsset> samples(int count)
{
    QList<SampleAsset> list;
    for (int i = 1; i <= count; ++i)
        list << SampleAsset{i, QStringLiteral("samples/%1-dotted.png").arg(i), QStringLiteral("samples/%1.png").arg(i), std::nullopt};
    return list;
}

// Returns the list as it stands at the call, so a test can change it between two builds of the
// same data source.
struct FixedOutpaint : OutpaintSampleAssetsProtocol {
    std::optional<QList<SampleAsset>> list;
    std::optional<QList<SampleAsset>> execute() const override { return list; }
};

// Records each address and keeps the latest completion without calling it. The test decides when
// the download ends, even after the home is gone.
struct FakeDownload : DownloadOnlineAssetProtocol {
    QStringList asked;
    OnlineImageCompletion pending;
    void execute(const QString& urlString, OnlineImageCompletion completion) override
    {
        asked << urlString;
        pending = std::move(completion);
    }
};

// Both the screen and the cell's delegate. Its download stays null until a test sets one, which
// makes it a home that cannot download.
struct FakeHome : ViewController, ImageCollectionViewCellDelegate {
    std::shared_ptr<FakeDownload> download;
    QList<std::optional<Image>> received;
    std::shared_ptr<DownloadOnlineAssetProtocol> downloadOnlineAsset() const override { return download; }
    ViewController* loaderScreen() override { return this; }
    void sampleImageDownloaded(const std::optional<Image>& image) override { received << image; }
};

} // namespace

TEST(SampleAssets, SectionsAreUploadThenVideoOfTheFirstThenTheRestShuffledAnew)
{
    using C = AssetType::Case;
    auto outpaint = std::make_shared<FixedOutpaint>();
    OutpaintAssetsDataSource source(outpaint);
    const QList<AssetType> none = source.assets();
    // Without a list the three sections are still there, with the video and image sections empty.
    EXPECT_EQ(none, (QList<AssetType>{AssetType::uploadImage(), AssetType::video({}), AssetType::image({})}));

    outpaint->list = samples(1);
    // A single sample goes to the video section and leaves the image section empty.
    EXPECT_EQ(source.assets(), (QList<AssetType>{AssetType::uploadImage(), AssetType::video(samples(1)), AssetType::image({})}));

    outpaint->list = samples(5);
    // Both sets gather results over 30 builds: the full order of ids, and the id that landed in
    // the video section.
    QSet<QString> orders;
    QSet<qint64> videos;
    for (int build = 0; build < 30; ++build) {
        const QList<AssetType> sections = source.assets();
        ASSERT_EQ(sections.size(), 3);
        EXPECT_EQ(sections[0].kind, C::uploadImage);
        ASSERT_EQ(sections[1].kind, C::video);
        ASSERT_EQ(sections[1].assets.size(), 1);
        ASSERT_EQ(sections[2].kind, C::image);
        QList<qint64> ids;
        for (const SampleAsset& a : sections[1].assets + sections[2].assets) ids << *a.assetId;
        // Only the copy is sorted. It must equal 1 to 5, which rules out a lost or doubled sample,
        // while ids keeps the shuffled order for the text below.
        QList<qint64> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (QList<qint64>{1, 2, 3, 4, 5})) << "every sample once";
        QStringList text;
        for (qint64 id : ids) text << QString::number(id);
        orders << text.join(u',');
        videos << ids.first();
    }
    // Five samples have 120 orders. If all are equally likely, 30 builds giving the same one is
    // too rare to matter, so this does not depend on a seed.
    EXPECT_GT(orders.size(), 1) << "each build shuffles again";
    EXPECT_GT(videos.size(), 1) << "the video card's sample varies";
}

TEST(SampleAssets, TheCellLoadsFromTheAssetHostAndDownloadsOnlyForAHomeThatCan)
{
    KitScope scope;
    Settings settings;
    settings.assetHost = QStringLiteral("https://assets.example.com/app/");
    // The settings are shared by the whole process, so the former ones are kept and put back at
    // the end.
    const Settings previous = Settings::setShared(settings);
    auto home = std::make_shared<FakeHome>();
    scope.show(home);

    ImageCollectionViewCell cell;
    cell.setDelegate(home.get());
    SampleAsset bare{7, QStringLiteral("s/7-dotted.png"), std::nullopt, std::nullopt};
    cell.configure(bare);
    EXPECT_EQ(ImageLoader::shared().url(cell.backgroundImageView()).toString(), QStringLiteral("https://assets.example.com/app/"))
        << "no full picture: the bare base address";
    EXPECT_EQ(ImageLoader::shared().url(cell.dottedImageView()).toString(), QStringLiteral("https://assets.example.com/app/s/7-dotted.png"));

    // Without a download use case nothing happens (and no loader is left standing).
    cell.configure(samples(2).at(1));
    cell.handleTap();
    EXPECT_TRUE(home->received.isEmpty());

    home->download = std::make_shared<FakeDownload>();
    cell.handleTap();
    // The cell joined the asset host and the sample's original path, not its dotted one.
    ASSERT_EQ(home->download->asked, QStringList{"https://assets.example.com/app/samples/2.png"});
    const Image picture(QImage(4, 4, QImage::Format_RGB32));
    // Ends the download by hand; the home must then receive this very picture object.
    home->download->pending(picture);
    ASSERT_EQ(home->received.size(), 1);
    EXPECT_TRUE(home->received.first()->isSameObject(picture));

    // A home that has gone away gets nothing.
    cell.handleTap();
    // The completion is copied and the download kept alive by the test, because the next lines let
    // go of the home that held them.
    OnlineImageCompletion late = home->download->pending;
    auto download = home->download;
    home.reset();
    // Another root screen takes the home's place in the window, so the late completion runs after
    // the home has been given up.
    scope.show(std::make_shared<ViewController>());
    late(picture);
    // One request for each of the two taps made while a download was set; the late completion adds
    // none.
    EXPECT_EQ(download->asked.size(), 2);
    Settings::setShared(previous);
}

TEST(ToolsHomeAssetView, ABannerThenSquaresTwoToARowAndItsHeightFollowsItsContent)
{
    // Item 0 is the banner over the full width. Later items are squares: two of 180 with 15
    // between them fill 375.
    EXPECT_EQ(ToolsHomeAssetView::itemSize(375, 0, 0, 15, 0), QSizeF(375, 270));
    EXPECT_EQ(ToolsHomeAssetView::itemSize(375, 0, 0, 15, 1), QSizeF(180, 180));
    EXPECT_EQ(ToolsHomeAssetView::itemSize(375.9, 0, 0, 15, 0), QSizeF(375, 270)) << "whole points";

    KitScope scope;
    auto page = std::make_shared<ViewController>();
    scope.show(page);
    auto* grid = new ToolsHomeAssetView(page->view());
    grid->setFixedWidth(375);
    grid->show();
    CollectionView* collection = grid->assetCollectionView();
    collection->layoutIfNeeded();
    EXPECT_EQ(collection->numberOfItems(0), 10);
    EXPECT_EQ(collection->layoutAttributesForItem(IndexPath::forItem(0))->frame.size(), QSizeF(375, 270));
    EXPECT_EQ(collection->layoutAttributesForItem(IndexPath::forItem(9))->frame.size(), QSizeF(180, 180));
    // One banner and nine squares: five rows of squares under it.
    EXPECT_EQ(collection->contentSize().height(), 270 + 5 * (180 + 15.0));
    // The content is 270 + 5 * 195 = 1245 high; the pending events must run before the widget
    // itself has taken that height.
    QCoreApplication::processEvents();
    EXPECT_EQ(collection->height(), int(collection->contentSize().height())) << "its height follows the content";
}
