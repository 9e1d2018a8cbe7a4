// A video at a network address is fetched by the program, with its certificate rules and caps,
// into its cache, and played from there; the backend itself reaches no network and no file the
// program did not open.
#include "platform/core/Diagnostics.h"
#include "platform/media/MediaFetchOptions.h"
#include "platform/media/MediaPlayback.h"
#include "platform/media/VideoCache.h"
#include "tests/platform/http/TlsLoopbackServer.h"
#include "tests/support/BadReplyServer.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QUrl>

#include <string_view>

#include <sys/stat.h>

namespace ornivel {
namespace {

const QString kAssets = QStringLiteral(ORNIVEL_STANDIN_ASSETS);

QByteArray assetBytes(const QString& relative)
{
    QFile file(kAssets + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A muted player of the module with its cache in a folder of the test's, counting what it shows.
struct Watched {
    explicit Watched(const MediaFetchOptions& options) : player(MediaPlayback::make(options))
    {
        if (!player) return;
        player->setMuted(true);
        player->onFrame = [this](const QImage&) { ++frames; };
        player->onError = [this] { ++errors; };
    }
    // Plays url until a frame shows or the player gives up.
    bool playUntilShownOrFailed(const QUrl& url, int timeoutMs = 30'000)
    {
        player->setSource(url);
        player->play();
        return test::runUntil([&] { return frames > 0 || errors > 0; }, timeoutMs);
    }

    std::unique_ptr<MediaPlayback> player;
    int frames = 0;
    int errors = 0;
};

struct ConsoleLines {
    ConsoleLines() : previous(Diagnostics::setSink([this](const QString& line) { lines.append(line); })) {}
    ~ConsoleLines() { Diagnostics::setSink(previous); }
    QStringList lines;
    Diagnostics::Sink previous;
};

QStringList cachedFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
}

class VideoFetch : public ::testing::Test {
protected:
    MediaFetchOptions options() const
    {
        MediaFetchOptions fetch;
        fetch.cacheFolder = dir.path(QStringLiteral("videos"));
        return fetch;
    }
    test::TempDir dir;
};

// A certificate the program refuses everywhere else is refused for a video too: nothing reaches
// the server, no frame shows, and one console line names the host and the cause.
TEST_F(VideoFetch, ASelfSignedCertificateIsRefusedWithOneConsoleLineAndNothingPlays)
{
    const QByteArray video = assetBytes(QStringLiteral("/whatsnew/outpaint.mp4"));
    ASSERT_FALSE(video.isEmpty());
    test::TlsLoopbackServer server(test::TlsLoopbackServer::Kind::selfSigned);
    server.setReply(video, QStringLiteral("video/mp4"));
    ASSERT_TRUE(server.start());
    ConsoleLines console;
    Watched watched(options());
    ASSERT_NE(watched.player, nullptr);

    ASSERT_TRUE(watched.playUntilShownOrFailed(QUrl(server.baseUrl() + QStringLiteral("/whatsnew/outpaint.mp4"))));
    EXPECT_EQ(watched.frames, 0) << "the video played over a refused certificate";
    EXPECT_EQ(watched.errors, 1);
    EXPECT_EQ(server.requestCount(), 0);
    ASSERT_EQ(console.lines.size(), 1) << console.lines.join(u'\n').toStdString();
    EXPECT_TRUE(console.lines.first().contains(QStringLiteral("TLS with 127.0.0.1:%1 failed: ").arg(server.port())))
        << console.lines.first().toStdString();
    EXPECT_TRUE(console.lines.first().contains(QStringLiteral("self-signed"), Qt::CaseInsensitive)) << console.lines.first().toStdString();
    EXPECT_TRUE(cachedFiles(options().cacheFolder).isEmpty()) << cachedFiles(options().cacheFolder).join(u' ').toStdString();
}

// A reply that never ends stops at the video cap: the player gives up, says so once, and keeps
// nothing of it.
TEST_F(VideoFetch, AnEndlessReplyEndsAtTheVideoCap)
{
    test::BadReplyServer server;
    server.setKind(test::BadReplyServer::Kind::endlessChunks);
    ASSERT_TRUE(server.start());
    ConsoleLines console;
    MediaFetchOptions capped = options();
    capped.maxVideoBytes = 4LL * 1024 * 1024;
    Watched watched(capped);
    ASSERT_NE(watched.player, nullptr);

    ASSERT_TRUE(watched.playUntilShownOrFailed(QUrl(server.baseUrl() + QStringLiteral("/tutorials/fill.mp4"))));
    EXPECT_EQ(watched.frames, 0);
    EXPECT_EQ(watched.errors, 1);
    ASSERT_EQ(console.lines.size(), 1) << console.lines.join(u'\n').toStdString();
    EXPECT_TRUE(console.lines.first().contains(QStringLiteral("/tutorials/fill.mp4"))) << console.lines.first().toStdString();
    EXPECT_TRUE(cachedFiles(capped.cacheFolder).isEmpty()) << cachedFiles(capped.cacheFolder).join(u' ').toStdString();
    const qint64 sent = server.bytesSent();
    server.stop();
    // What the sockets held on their way counts too, but not a stream that went on.
    EXPECT_LT(sent, 64LL * 1024 * 1024);
}

// A fetched video plays from the cache, and a second player plays the cached file without
// fetching it again; what stands in the cache's place and is no regular file is set aside and
// the video fetched anew, never read.
TEST_F(VideoFetch, AFetchedVideoPlaysFromTheCacheAndWhatIsNoFileThereIsSetAside)
{
    standin::StandinServer server;
    server.setAssetsDir(kAssets);
    ASSERT_TRUE(server.start());
    const QUrl url(server.assetsBaseUrl() + QStringLiteral("whatsnew/outpaint.mp4"));
    const VideoCache cache(options().cacheFolder, MediaFetchOptions::defaultMaxVideoBytes, MediaFetchOptions::defaultCacheBytes);
    const auto fetchesOfTheVideo = [&] {
        int count = 0;
        for (const auto& record : server.records()) count += record.path.endsWith(QStringLiteral("/outpaint.mp4"));
        return count;
    };

    {
        Watched first(options());
        ASSERT_NE(first.player, nullptr);
        ASSERT_TRUE(first.playUntilShownOrFailed(url));
        EXPECT_GT(first.frames, 0);
        EXPECT_EQ(first.errors, 0);
        EXPECT_EQ(first.player->source(), url);
    }
    EXPECT_EQ(fetchesOfTheVideo(), 1);
    QFile cached(cache.pathFor(url));
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    EXPECT_EQ(cached.readAll(), assetBytes(QStringLiteral("/whatsnew/outpaint.mp4")));
    cached.close();
    EXPECT_EQ(cachedFiles(options().cacheFolder).size(), 1) << "no working file is left";

    {
        Watched second(options());
        ASSERT_TRUE(second.playUntilShownOrFailed(url));
        EXPECT_GT(second.frames, 0);
    }
    EXPECT_EQ(fetchesOfTheVideo(), 1) << "the cached video was fetched again";

    // A FIFO in the cached file's place, which no reader may wait on, and a folder, which the
    // fetch's rename() cannot replace.
    const QByteArray cachedPath = QFile::encodeName(cache.pathFor(url));
    int fetches = fetchesOfTheVideo();
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(QFile::remove(cache.pathFor(url)));
        if (kind == std::string_view("fifo")) ASSERT_EQ(::mkfifo(cachedPath.constData(), 0600), 0);
        else ASSERT_TRUE(QDir().mkpath(cache.pathFor(url) + QStringLiteral("/inside")));
        {
            Watched third(options());
            ASSERT_TRUE(third.playUntilShownOrFailed(url));
            EXPECT_GT(third.frames, 0);
        }
        EXPECT_EQ(fetchesOfTheVideo(), ++fetches);
        struct stat status {};
        ASSERT_EQ(::stat(cachedPath.constData(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
    }
}

void writeFile(const QString& path, qsizetype bytes, int secondsAgo)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(QByteArray(bytes, 'v')), bytes);
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

// What a killed fetch left in the cache counts towards its size until the next start removes it:
// the videos played longest ago make room, never a working file (another fetch may be writing it),
// and a link there counts as itself, whatever it points to.
TEST(VideoCacheBound, WorkingFilesCountTowardsTheSizeAndOnlyOldVideosGo)
{
    test::TempDir dir;
    const QString folder = dir.path(QStringLiteral("videos"));
    ASSERT_TRUE(QDir().mkpath(folder));
    VideoCache cache(folder, 10'000, 1'000);
    const QUrl old(QStringLiteral("https://assets.example/old.mp4"));
    const QUrl fresh(QStringLiteral("https://assets.example/new.mp4"));
    writeFile(cache.pathFor(old), 300, 600);
    const QString left = cache.newWorkingPath();
    writeFile(left, 600, 900);
    const QString usersFile = dir.path(QStringLiteral("film.mp4"));
    writeFile(usersFile, 5'000, 900);
    const QString link = cache.newWorkingPath();
    ASSERT_TRUE(QFile::link(usersFile, link));

    const QString working = cache.newWorkingPath();
    writeFile(working, 200, 0);
    ASSERT_TRUE(cache.adopt(fresh, working));

    EXPECT_FALSE(QFileInfo::exists(cache.pathFor(old))) << "300 + 600 + 200 bytes are past the 1000 of the cache";
    EXPECT_TRUE(QFileInfo::exists(cache.pathFor(fresh)));
    EXPECT_TRUE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(usersFile).size(), 5'000);

    // Within the size, nothing more goes.
    writeFile(cache.pathFor(old), 50, 600);
    const QString another = cache.newWorkingPath();
    writeFile(another, 20, 0);
    ASSERT_TRUE(cache.adopt(QUrl(QStringLiteral("https://assets.example/third.mp4")), another));
    EXPECT_TRUE(QFileInfo::exists(cache.pathFor(old))) << "50 + 600 + 200 + 20 bytes and a link's own few are within the 1000";
}

// A local path that is no regular file (a FIFO that would hold the decoder, a folder), or an
// address of a scheme the program does not fetch, is not handed to the backend: the player fails.
TEST_F(VideoFetch, WhatIsNoRegularFileOrFetchableAddressFailsWithoutReachingTheBackend)
{
    const QString fifo = dir.path(QStringLiteral("video.mp4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QUrl& url : {QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(dir.path()), QUrl(QStringLiteral("ftp://127.0.0.1:1/video.mp4")),
                            QUrl(QStringLiteral("rtsp://127.0.0.1:1/video"))}) {
        SCOPED_TRACE(url.toString().toStdString());
        ConsoleLines console;
        Watched watched(options());
        ASSERT_NE(watched.player, nullptr);
        ASSERT_TRUE(watched.playUntilShownOrFailed(url, 10'000));
        EXPECT_EQ(watched.errors, 1);
        EXPECT_EQ(watched.frames, 0);
        EXPECT_EQ(console.lines.size(), 1) << console.lines.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace ornivel
