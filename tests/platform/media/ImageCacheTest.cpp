/*
 * Checks the steps a downloaded picture goes through: decoding with optional scaling down, a
 * memory cache bounded by cost, and a disk cache bounded by bytes. Animated input is made on the
 * spot by animatedWebp. The disk tests work in temporary folders and also put foreign or damaged
 * things where an entry belongs, to see that the cache recovers and leaves other files alone.
 */
#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageDiskCache.h"
#include "platform/media/ImageMemoryCache.h"
#include "tests/platform/media/AnimatedWebp.h"
#include "tests/support/TempDir.h"
#include "tests/support/FileSizeLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// The width tells the pictures apart; what they cost is passed to insert separately.
LoadedImage picture(int w)
{
    QImage bitmap(w, 1, QImage::Format_ARGB32);
    bitmap.fill(Qt::red);
    return LoadedImage{Image(bitmap), nullptr, QUrl(), LoadedImage::Source::Network};
}
} // namespace

TEST(ImageDecoder, ScaleDownTargets)
{
    struct Case {
        QSize size;
        bool scaleDown;
        int maxSide;
        QSize expected;
    };
    // A maximum side of 0 sets no limit. With both options the tighter one wins: 8000 x 1000 has
    // to fit a side of 1000, which gives 1000 x 125.
    const QList<Case> cases = {
        {{4000, 2000}, false, 0, {4000, 2000}},
        {{4096, 4096}, true, 0, {2048, 2048}},
        {{2048, 2048}, true, 0, {2048, 2048}}, // exactly at the limit stays
        {{1000, 500}, false, 100, {100, 50}},
        {{50, 30}, false, 100, {50, 30}},      // never enlarged
        {{8000, 1000}, true, 1000, {1000, 125}},
    };
    for (const Case& c : cases) {
        ImageLoadOptions options;
        options.scaleDownLargeImages = c.scaleDown;
        options.maxPixelSize = c.maxSide;
        EXPECT_EQ(ImageDecoder::targetSize(c.size, options), c.expected) << c.size.width() << "x" << c.size.height();
    }
}

TEST(ImageDecoder, AnimatedFilesGiveEveryFrameAndStillsOne)
{
    const auto animated = ImageDecoder::decode(animatedWebp({Qt::red, Qt::blue}, 8, 50, 3), {});
    ASSERT_TRUE(animated.isSuccess()) << animated.error().toStdString();
    ASSERT_TRUE(animated.value().animation);
    EXPECT_EQ(animated.value().animation->frameCount(), 2);
    EXPECT_EQ(animated.value().animation->loopCount, 3);
    // Blue was given second, so this checks the order of the frames as well as their content.
    EXPECT_EQ(animated.value().animation->frames[1].bitmap().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_TRUE(animated.value().image == animated.value().animation->frames[0]);

    // The right signature with no picture behind it must end in an error.
    EXPECT_TRUE(ImageDecoder::decode(QByteArray("GIF89a but not really"), {}).isFailure());
}

TEST(ImageMemoryCache, DropsTheLeastRecentlyUsedPastItsLimit)
{
    ImageMemoryCache cache(100);
    cache.insert(QStringLiteral("a"), picture(1), 40);
    cache.insert(QStringLiteral("b"), picture(2), 40);
    ASSERT_TRUE(cache.find(QStringLiteral("a"))); // a is now the most recent
    // 40 + 40 + 40 = 120 is past 100. The find above counted as a use of a, so b goes and 80 is
    // left.
    cache.insert(QStringLiteral("c"), picture(3), 40);
    EXPECT_TRUE(cache.find(QStringLiteral("a")));
    EXPECT_FALSE(cache.find(QStringLiteral("b")));
    EXPECT_EQ(cache.totalCost(), 80);

    cache.insert(QStringLiteral("huge"), picture(4), 500); // larger than the whole cache
    EXPECT_FALSE(cache.find(QStringLiteral("huge")));
    // The oversized entry is turned away without pushing out a and c.
    EXPECT_EQ(cache.count(), 2);
}

TEST(ImageDiskCache, FilesAreNamedByHashAndOnlyTheCachesOwnGoOnClear)
{
    TempDir dir;
    ImageDiskCache cache(dir.path(QStringLiteral("images")), 1000);
    // An address full of path parts: used as a file name as it stands, it would lead out of the
    // folder.
    const QString key = QStringLiteral("https://example.com/../../etc/passwd?x=1");
    ASSERT_TRUE(cache.write(key, QByteArray(100, 'x')));
    const QFileInfo file(cache.pathFor(key));
    EXPECT_EQ(file.absolutePath(), QDir(dir.path(QStringLiteral("images"))).absolutePath());
    EXPECT_EQ(cache.read(key), QByteArray(100, 'x'));
    EXPECT_FALSE(cache.read(QStringLiteral("https://example.com/other")));

    // A file the cache did not write, which clear must leave in place.
    QFile foreign(dir.path(QStringLiteral("images/keep.txt")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    cache.clear();
    EXPECT_FALSE(cache.read(key));
    EXPECT_TRUE(QFile::exists(foreign.fileName()));
}

// What stands in an entry's place is not waited on or read whole, and makes room for the next
// download of the address.
TEST(ImageDiskCache, AnEntryThatIsNotASmallRegularFileIsSetAsideAndWrittenAgain)
{
    // Each function puts an obstacle at the entry's path and tells whether that worked. Opening a
    // FIFO to read can wait for a writer, and /dev/zero never ends.
    const QList<std::pair<const char*, std::function<bool(const QString&)>>> cases{
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a link to /dev/zero", [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
        {"a file past the cache's size", [](const QString& path) {
             QFile file(path);
             // One byte over the cache's 1000, made by resizing, without writing any content.
             return file.open(QIODevice::WriteOnly) && file.resize(1001);
         }},
    };
    for (const auto& [what, place] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        ImageDiskCache cache(dir.path(QStringLiteral("images")), 1000);
        const QString key = QStringLiteral("https://example.com/a.png");
        // The obstacle is placed before the first write, so the folder is made here.
        ASSERT_TRUE(QDir().mkpath(cache.folder()));
        ASSERT_TRUE(place(cache.pathFor(key)));

        EXPECT_EQ(cache.read(key), std::nullopt);
        ASSERT_TRUE(cache.write(key, QByteArray(100, 'x')));
        // isFile follows links, so a link is ruled out separately.
        EXPECT_TRUE(QFileInfo(cache.pathFor(key)).isFile() && !QFileInfo(cache.pathFor(key)).isSymLink());
        EXPECT_EQ(cache.read(key), QByteArray(100, 'x'));
    }
}

TEST(ImageDiskCache, PastTheLimitTheOldestFilesGo)
{
    TempDir dir;
    // Room for two files of 100 bytes but not for three.
    ImageDiskCache cache(dir.path(), 250);
    cache.write(QStringLiteral("one"), QByteArray(100, '1'));
    QFile old(cache.pathFor(QStringLiteral("one")));
    // ReadWrite keeps the content; WriteOnly alone would empty the file.
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // The writes follow so closely that their times could be equal; an hour's difference settles
    // which is the oldest.
    old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
    old.close();
    cache.write(QStringLiteral("two"), QByteArray(100, '2'));
    cache.write(QStringLiteral("three"), QByteArray(100, '3'));
    EXPECT_FALSE(cache.read(QStringLiteral("one")));
    EXPECT_TRUE(cache.read(QStringLiteral("two")));
    EXPECT_TRUE(cache.read(QStringLiteral("three")));
    EXPECT_LE(cache.totalSize(), 250);
}

TEST(ImageDiskCache, AFullDiskFailsTheWriteAndKeepsWhatWasCached)
{
    TempDir dir;
    ImageDiskCache cache(dir.path(), 1'000'000);
    ASSERT_TRUE(cache.write(QStringLiteral("key"), QByteArray(300, 'a')));
    {
        // Holds until the end of the block, so the 5000 bytes cannot be written in full while the
        // read below runs without the limit.
        FileSizeLimit full(100);
        ASSERT_TRUE(full.isActive());
        EXPECT_FALSE(cache.write(QStringLiteral("key"), QByteArray(5000, 'b')));
    }
    // Same key as the failed write: the old entry may be replaced only once the new one is
    // complete.
    EXPECT_EQ(cache.read(QStringLiteral("key")), QByteArray(300, 'a'));
}
