// The playback module: the decoding library beneath it keeps quiet, a replaced video is let go, and
// a video restarted at its end plays on.
#include "platform/media/MediaPlayback.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>

#include <QEventLoop>
#include <QLibrary>
#include <QTimer>

namespace ornivel {
namespace {

int decodingLogLevel()
{
    QLibrary library(QStringLiteral("avutil"), 57);
    if (!library.load()) return -1;
    using GetLevel = int (*)();
    auto getLevel = reinterpret_cast<GetLevel>(library.resolve("av_log_get_level"));
    return getLevel ? getLevel() : -1;
}

TEST(MediaPlayback, TheFirstPlayerQuietsTheDecodingLibrarysLog)
{
    constexpr int kOnlyFatal = 8;
    ASSERT_NE(decodingLogLevel(), -1) << "the decoding library is installed with Qt Multimedia";
    const std::unique_ptr<MediaPlayback> player = MediaPlayback::make();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(decodingLogLevel(), kOnlyFatal);
}

} // namespace
} // namespace ornivel

namespace ornivel {
namespace {

// A player that takes another video lets its old decoding go and plays the new one; what the old
// one still had in flight reaches nobody.
TEST(MediaPlayback, AReplacedOrReleasedVideoIsLetGoAndTheNextOnePlays)
{
    const QString folder = QStringLiteral(ORNIVEL_STANDIN_ASSETS);
    std::unique_ptr<MediaPlayback> player = MediaPlayback::make();
    ASSERT_NE(player, nullptr);
    player->setMuted(true);
    int frames = 0;
    player->onFrame = [&](const QImage&) { ++frames; };
    for (const char* video : {"/whatsnew/outpaint.mp4", "/tutorials/fill.mp4"}) {
        const QUrl url = QUrl::fromLocalFile(folder + QString::fromLatin1(video));
        player->setSource(url);
        EXPECT_EQ(player->source(), url);
        EXPECT_TRUE(player->isMuted()) << "the new decoding keeps the player's sound setting";
        player->play();
        frames = 0;
        ASSERT_TRUE(test::runUntil([&] { return frames > 0; }, 15'000)) << video;
    }
    player->setSource(QUrl());
    frames = 0;
    // The let-go decoding runs until its player is torn down; what it posted meanwhile is delivered.
    const auto retiredPlayers = [] {
        int players = 0;
        for (const QObject* child : QCoreApplication::instance()->children())
            if (qstrcmp(child->metaObject()->className(), "QMediaPlayer") == 0) ++players;
        return players;
    };
    EXPECT_TRUE(test::runUntil([&] { return frames > 0 || retiredPlayers() == 0; }, 30'000)) << "the let-go player is torn down";
    test::runPending();
    EXPECT_EQ(frames, 0) << "a released video shows nothing more";
    player.reset();
}

// A video that starts over when it ends, as the looping rows do, ends once per play-through: the
// restart from within the end's handler must not make the backend report the end again and again,
// which kept the main thread too busy to take the keyboard.
TEST(MediaPlayback, AVideoRestartedAtItsEndPlaysAgainInsteadOfEndingOverAndOver)
{
    const QUrl url = QUrl::fromLocalFile(QStringLiteral(ORNIVEL_STANDIN_ASSETS) + QStringLiteral("/whatsnew/outpaint.mp4"));
    std::unique_ptr<MediaPlayback> player = MediaPlayback::make();
    ASSERT_NE(player, nullptr);
    player->setMuted(true);
    int ends = 0;
    int frames = 0;
    player->onFrame = [&](const QImage&) { ++frames; };
    player->onEndOfMedia = [&] {
        ++ends;
        player->setPosition(0);
        player->play();
    };
    player->setSource(url);
    player->play();
    // The program's own event loop, which the backend's reports reach without pauses between them,
    // runs past the video's first end (3 s) and well before its second.
    QEventLoop loop;
    QTimer::singleShot(4'500, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_GE(ends, 1);
    EXPECT_LE(ends, 2) << "the restarted video ended again and again without playing";
    frames = 0;
    ASSERT_TRUE(test::runUntil([&] { return frames > 0; }, 5'000)) << "the restarted video plays";
    player.reset();
}

} // namespace
} // namespace ornivel
