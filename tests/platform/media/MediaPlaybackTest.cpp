// The playback module as it first loads: the decoding library beneath it keeps quiet.
#include "platform/media/MediaPlayback.h"

#include <gtest/gtest.h>

#include <QLibrary>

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
