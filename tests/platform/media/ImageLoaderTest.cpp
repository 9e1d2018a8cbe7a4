#include "platform/dispatch/ManualClockScope.h"
#include "platform/http/HttpSession.h"
#include "platform/kit/views/ImageView.h"
#include "platform/media/AnimatedImagePlayer.h"
#include "platform/media/ImageLoader.h"
#include "tests/platform/media/AnimatedWebp.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// PNG is lossless, so the size and colour given here are what a correct decoding returns.
QByteArray png(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        server.setAssetsDir(assets.path());
        writeAsset(QStringLiteral("red.png"), png(QSize(40, 30), Qt::red));
        writeAsset(QStringLiteral("blue.png"), png(QSize(20, 20), Qt::blue));
        // The server can deliver this file like any other; it fails later, when its bytes are
        // decoded, which separates a decode failure from a missing file.
        writeAsset(QStringLiteral("broken.png"), QByteArray("not a picture"));
        ImageLoader::Configuration configuration;
        configuration.cacheFolder = cache.path(QStringLiteral("images"));
        configuration.session = session;
        loader = std::make_unique<ImageLoader>(configuration);
    }

    // Also called from tests once the server is running. The file is closed on return, so its
    // bytes are complete before a load asks for it. A failed ASSERT here leaves this helper but
    // not the test that called it.
    void writeAsset(const QString& name, const QByteArray& bytes)
    {
        QFile file(assets.path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QUrl asset(const QString& name) const { return QUrl(server.assetsBaseUrl() + name); }
    // The slash in front of the name makes the whole file name match: "/covered.png" does not
    // count as "red.png". Each comparison adds 0 or 1.
    int requestsFor(const QString& name) const
    {
        int count = 0;
        for (const auto& r : server.records()) count += r.path.endsWith(QLatin1Char('/') + name);
        return count;
    }

    // Loads and waits for the completion.
    Result<LoadedImage, ImageLoadError> loadNow(const QUrl& url, const ImageLoadOptions& options = {})
    {
        // Empty until the completion runs, which may be inside load() for a picture in memory or
        // later from the event loop; the wait below handles both.
        std::optional<Result<LoadedImage, ImageLoadError>> result;
        loader->load(url, options, [&](Result<LoadedImage, ImageLoadError> r) { result = std::move(r); });
        EXPECT_TRUE(runUntil([&] { return result.has_value(); }, 120'000));
        // After a timeout the caller gets a failure with a default error, since a function that
        // returns a value cannot use ASSERT to stop.
        return result ? *result : Result<LoadedImage, ImageLoadError>::failure({});
    }

    // Members are destroyed in reverse order: the loader goes first, then the session and the
    // server, and the folders they work in go last.
    TempDir assets;
    TempDir cache;
    standin::StandinServer server;
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    std::unique_ptr<ImageLoader> loader;
};

} // namespace

TEST_F(ImageLoaderTest, OnlyWebAddressesAndResourcesAreLoaded)
{
    struct Case {
        const char* url;
        bool loadable;
    };
    // The last case has an allowed scheme but no host, so the scheme alone does not make an
    // address loadable.
    for (const Case& c : {Case{"https://example.com/a.png", true}, Case{"qrc:/ornivel/a.png", true},
                          Case{"file:///etc/hosts", false}, Case{"data:image/png;base64,AAAA", false},
                          Case{"ftp://example.com/a.png", false}, Case{"https:///a.png", false}})
        EXPECT_EQ(ImageLoader::isLoadable(QUrl(QString::fromLatin1(c.url))), c.loadable) << c.url;

    // A file address next to the real file fails without touching it or the network.
    const auto result = loadNow(QUrl::fromLocalFile(assets.path(QStringLiteral("red.png"))));
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error().kind, ImageLoadError::Kind::UnsupportedUrl);
    EXPECT_TRUE(server.records().isEmpty());
}

TEST_F(ImageLoaderTest, TheSecondLoadComesFromTheCachesAndTheServiceSeesOneRequest)
{
    const auto first = loadNow(asset(QStringLiteral("red.png")));
    ASSERT_TRUE(first.isSuccess()) << first.error().description().toStdString();
    EXPECT_EQ(first.value().source, LoadedImage::Source::Network);
    EXPECT_EQ(first.value().image.pixelSize(), QSize(40, 30));

    // From memory, inside the call.
    std::optional<LoadedImage::Source> source;
    loader->load(asset(QStringLiteral("red.png")), {}, [&](auto r) { source = r.value().source; });
    // The event loop has not run since the call, so a completion delivered later would leave
    // source empty and fail here.
    EXPECT_EQ(source, LoadedImage::Source::Memory);

    // From disk once memory is gone: the file survives and decodes again.
    loader->clearMemory();
    const auto third = loadNow(asset(QStringLiteral("red.png")));
    ASSERT_TRUE(third.isSuccess());
    EXPECT_EQ(third.value().source, LoadedImage::Source::Disk);
    EXPECT_EQ(requestsFor(QStringLiteral("red.png")), 1);

    // Clearing both caches sends the next load to the network again.
    loader->clearMemory();
    bool cleared = false;
    // Clearing the disk finishes later. Without the wait, the next load could still find the old
    // file and report Disk.
    loader->clearDisk([&] { cleared = true; });
    ASSERT_TRUE(runUntil([&] { return cleared; }));
    EXPECT_EQ(loadNow(asset(QStringLiteral("red.png"))).value().source, LoadedImage::Source::Network);
    EXPECT_EQ(requestsFor(QStringLiteral("red.png")), 2);
}

TEST_F(ImageLoaderTest, LoadsOfOnePictureAtOnceShareOneDownload)
{
    int done = 0;
    // The three loads start before the event loop runs again, so the later ones meet the first
    // still under way. Only successes are counted, so one failed load keeps done below 3 and the
    // wait fails.
    for (int i = 0; i < 3; ++i) loader->load(asset(QStringLiteral("blue.png")), {}, [&](auto r) { done += r.isSuccess(); });
    ASSERT_TRUE(runUntil([&] { return done == 3; }));
    EXPECT_EQ(requestsFor(QStringLiteral("blue.png")), 1);
}

TEST_F(ImageLoaderTest, FailuresAreReportedAndNothingIsCached)
{
    const auto missing = loadNow(asset(QStringLiteral("missing.png")));
    ASSERT_TRUE(missing.isFailure());
    EXPECT_EQ(missing.error().kind, ImageLoadError::Kind::Status);
    EXPECT_EQ(missing.error().statusCode, 404);

    const auto broken = loadNow(asset(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.isFailure());
    EXPECT_EQ(broken.error().kind, ImageLoadError::Kind::Decode);
    // The disk cache names files by the fully encoded address, so the lookup must use the same
    // form, or it would miss a file that is there.
    EXPECT_FALSE(QFile::exists(loader->diskCache().pathFor(asset(QStringLiteral("broken.png")).toString(QUrl::FullyEncoded))));
    loadNow(asset(QStringLiteral("broken.png")));
    // The second request shows that the failure was not remembered either: the address is simply
    // tried again.
    EXPECT_EQ(requestsFor(QStringLiteral("broken.png")), 2);

    const auto resource = loadNow(QUrl(QStringLiteral("qrc:/no/such/picture.png")));
    ASSERT_TRUE(resource.isFailure());
    EXPECT_EQ(resource.error().kind, ImageLoadError::Kind::NotFound);
}

TEST_F(ImageLoaderTest, LargePicturesAreScaledDownOnDecode)
{
    writeAsset(QStringLiteral("big.png"), png(QSize(4000, 2000), Qt::green));
    ImageLoadOptions options;
    options.scaleDownLargeImages = true;
    const auto scaled = loadNow(asset(QStringLiteral("big.png")), options);
    ASSERT_TRUE(scaled.isSuccess());
    const QSize size = scaled.value().image.pixelSize();
    // The product is taken in 64 bits so that it cannot overflow an int.
    EXPECT_LE(qint64(size.width()) * size.height(), ImageLoadOptions::kLargeImagePixels);
    // Both sides are rounded to whole pixels, so the 2:1 shape of 4000 x 2000 is only kept
    // approximately.
    EXPECT_NEAR(double(size.width()) / size.height(), 2.0, 0.01);

    // Another decoding of the same download, from the disk cache: no second request.
    ImageLoadOptions small;
    // The limit applies to the longer side: 4000 becomes 100, a factor of 40, so 2000 becomes 50.
    small.maxPixelSize = 100;
    const auto thumbnail = loadNow(asset(QStringLiteral("big.png")), small);
    EXPECT_EQ(thumbnail.value().image.pixelSize(), QSize(100, 50));
    EXPECT_EQ(requestsFor(QStringLiteral("big.png")), 1);
}

TEST_F(ImageLoaderTest, AnImageViewShowsThePlaceholderThenThePictureItStillWants)
{
    ImageView view;
    QImage grey(2, 2, QImage::Format_ARGB32);
    grey.fill(Qt::gray);
    const Image placeholder(grey);

    bool firstDone = false;
    std::optional<ImageLoadError::Kind> firstError;
    loader->setImage(&view, asset(QStringLiteral("red.png")), placeholder, {}, [&](auto r) {
        firstDone = true;
        if (r.isFailure()) firstError = r.error().kind;
    });
    // Checked before the event loop runs: the placeholder and the view's address are set inside
    // setImage() itself.
    EXPECT_TRUE(view.image() == placeholder);
    EXPECT_EQ(loader->url(&view), asset(QStringLiteral("red.png")));

    // A reused view asked for another picture before the first arrived keeps only the second.
    bool secondDone = false;
    loader->setImage(&view, asset(QStringLiteral("blue.png")), {}, {}, [&](auto) { secondDone = true; });
    // The second call has an empty placeholder, which replaces the first one at once instead of
    // leaving it on the view.
    EXPECT_TRUE(view.image().isNull());
    // The replaced load still calls its completion, with Cancelled, so both flags are certain to
    // be awaited. The size tells the pictures apart: blue is 20 x 20, red 40 x 30.
    ASSERT_TRUE(runUntil([&] { return firstDone && secondDone; }));
    EXPECT_EQ(firstError, ImageLoadError::Kind::Cancelled);
    EXPECT_EQ(view.image().pixelSize(), QSize(20, 20));

    // Left to the completion: the view keeps what it has.
    bool thirdDone = false;
    ImageLoadOptions manual;
    manual.avoidAutoSetImage = true;
    const Image shown = view.image();
    loader->setImage(&view, asset(QStringLiteral("red.png")), placeholder, manual, [&](auto r) {
        thirdDone = r.isSuccess();
    });
    ASSERT_TRUE(runUntil([&] { return thirdDone; }));
    // Neither the placeholder passed in nor the loaded red picture has replaced the blue one.
    EXPECT_TRUE(view.image() == shown);
}

TEST_F(ImageLoaderTest, AnimatedWebpDecodesEveryFrameAndPlaysInTheView)
{
    const QByteArray webp = animatedWebp({Qt::red, Qt::green, Qt::blue}, 16, 100);
    ASSERT_FALSE(webp.isEmpty());
    writeAsset(QStringLiteral("spin.webp"), webp);

    // Frames advance only as the test moves this clock. It is declared before the widgets, so it
    // outlives the view and its player.
    ManualClockScope clock;
    QWidget screen;
    // The parent widget owns the view and deletes it, hence no delete here.
    auto& view = *new ImageView(&screen);
    screen.show();
    bool done = false;
    LoadedImage loaded;
    loader->setImage(&view, asset(QStringLiteral("spin.webp")), {}, {}, [&](auto r) {
        done = true;
        if (r.isSuccess()) loaded = r.value();
    });
    ASSERT_TRUE(runUntil([&] { return done; }));
    ASSERT_TRUE(loaded.isAnimated());
    EXPECT_EQ(loaded.animation->frameCount(), 3);
    EXPECT_EQ(loaded.animation->delays, (QList<int>{100, 100, 100}));
    EXPECT_EQ(loaded.image.pixelSize(), QSize(16, 16));

    AnimatedImagePlayer* player = AnimatedImagePlayer::of(&view);
    ASSERT_TRUE(player);
    EXPECT_EQ(view.image().bitmap().pixelColor(8, 8), QColor(Qt::red));
    clock.clock().advance(0.1);
    EXPECT_EQ(view.image().bitmap().pixelColor(8, 8), QColor(Qt::green));
    // Two more frames of 100 ms: green to blue, then back to red. With the first 0.1 s that makes
    // one full loop of 0.3 s.
    clock.clock().advance(0.2);
    EXPECT_EQ(player->currentFrame(), 0); // round again, for ever
    EXPECT_EQ(player->completedLoops(), 1);

    // Hidden with its screen, the view keeps its frame and nothing runs; shown again, it goes on.
    clock.clock().advance(0.1);
    ASSERT_EQ(player->currentFrame(), 1);
    screen.hide();
    EXPECT_FALSE(player->isPlaying());
    // Ten frame times pass. Had the animation run on, it would stand at (1 + 10) mod 3 = 2, so
    // frame 1 proves that it stopped.
    clock.clock().advance(1.0);
    EXPECT_EQ(player->currentFrame(), 1);
    EXPECT_EQ(view.image().bitmap().pixelColor(8, 8), QColor(Qt::green));
    screen.show();
    EXPECT_TRUE(player->isPlaying());
    // One step leads to frame 2: the hidden second is not caught up.
    clock.clock().advance(0.1);
    EXPECT_EQ(player->currentFrame(), 2);
    // Hiding the view alone pauses it too; running on, it would have reached (2 + 10) mod 3 = 0.
    view.hide();
    clock.clock().advance(1.0);
    EXPECT_EQ(player->currentFrame(), 2);

    // A new address for the view stops the animation.
    loader->setImage(&view, asset(QStringLiteral("blue.png")));
    // The player is gone as soon as setImage() returns, before the new picture has arrived.
    EXPECT_FALSE(AnimatedImagePlayer::of(&view));
}
