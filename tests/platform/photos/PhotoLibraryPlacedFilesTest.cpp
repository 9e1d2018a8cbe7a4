// What the desktop or the user placed where the library looks (user-dirs.dirs, an entry of
// Pictures, a picked file) may be a FIFO, a link to a device or a folder: the library neither
// lists nor reads it, and every request still completes.
#include "platform/files/DesktopFolders.h"
#include "platform/photos/PhotoLibrary.h"

#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

enum class Kind { Fifo, LinkToZero, Folder };
enum class Place { UserDirs, PicturesEntry, PickedFile };

struct Case {
    Place place;
    Kind kind;
};

std::string name(const Case& c)
{
    const char* places[] = {"UserDirs", "PicturesEntry", "PickedFile"};
    const char* kinds[] = {"Fifo", "LinkToDevZero", "Folder"};
    return std::string(places[int(c.place)]) + "_" + kinds[int(c.kind)];
}

void PrintTo(const Case& c, std::ostream* out) { *out << name(c); }

bool make(const QString& path, Kind kind)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::LinkToZero: return ::symlink("/dev/zero", native.constData()) == 0;
    case Kind::Folder: return QDir().mkpath(path + "/inside");
    }
    return false;
}

// Lets a reader that waits in a FIFO's open go on, so that a failing case ends instead of hanging.
void releaseReaders(const QString& fifo)
{
    for (int i = 0; i < 4; ++i) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
}

class PlacedFiles : public ::testing::TestWithParam<Case> {};

TEST_P(PlacedFiles, NeitherListedNorReadAndEveryRequestCompletes)
{
    const Case c = GetParam();
    TempDir temp;
    const QString pictures = temp.path("Pictures");
    ASSERT_TRUE(QDir().mkpath(pictures + "/Album"));
    PictureFiles::write(pictures + "/Album/real.jpg", PictureFiles::jpeg(PictureFiles::marked(QSize(8, 8))));
    // Inside Pictures, so that only its kind keeps it out, not the rule for links that leave the folder.
    const QString thing = pictures + "/placed";

    if (c.place == Place::UserDirs) {
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        const QByteArray home = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp.path("config")));
        qputenv("HOME", QFile::encodeName(temp.path()));
        ASSERT_TRUE(QDir().mkpath(temp.path("config")));
        const QString userDirs = temp.path("config/user-dirs.dirs");
        const QByteArray named = "XDG_PICTURES_DIR=\"$HOME/Photos\"\n";
        // The same name as a regular file is read: the fallback below is a refusal, not a miss.
        {
            QFile file(userDirs);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(named);
        }
        EXPECT_EQ(DesktopFolders::pictures(), temp.path("Photos"));
        ASSERT_TRUE(QFile::remove(userDirs));

        ASSERT_TRUE(make(userDirs, c.kind));
        std::atomic<bool> done{false};
        QString found;
        std::thread lookup([&] {
            found = DesktopFolders::pictures();
            done = true;
        });
        // A reader that opened the FIFO is handed the same line, so that reading it shows at once.
        const bool answered = runUntil([&] {
            if (c.kind == Kind::Fifo) {
                const int fd = ::open(QFile::encodeName(userDirs).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    (void)!::write(fd, named.constData(), size_t(named.size()));
                    ::close(fd);
                }
            }
            return done.load();
        }, 60'000);
        releaseReaders(userDirs);
        lookup.join();
        qputenv("XDG_CONFIG_HOME", config);
        qputenv("HOME", home);
        EXPECT_TRUE(answered) << "the lookup waited on user-dirs.dirs";
        EXPECT_EQ(found, temp.path("Pictures"));
        return;
    }

    ASSERT_TRUE(make(thing, c.kind));
    const QString path = pictures + "/Album/placed.jpg";
    ASSERT_EQ(::symlink(QFile::encodeName(thing).constData(), QFile::encodeName(path).constData()), 0);
    {
        PhotoLibrary library(pictures, PhotoAuthorizationStatus::denied);
        if (c.place == Place::PicturesEntry) {
            QStringList listed;
            for (const PhotoAsset& asset : library.fetchAssets()) listed << QFileInfo(asset.path).fileName();
            EXPECT_EQ(listed, QStringList{"real.jpg"});
            // A link beside the albums is one only when what it leads to is a folder.
            EXPECT_EQ(::symlink(QFile::encodeName(thing).constData(), QFile::encodeName(pictures + "/linked").constData()), 0);
            QStringList albums;
            for (const PhotoAlbum& album : library.fetchAlbums()) albums << album.title;
            const QStringList expected = c.kind == Kind::Folder ? QStringList{"Album", "linked", "placed"} : QStringList{"Album"};
            EXPECT_EQ(albums, expected) << "an album is a folder once its links are followed";
        }
        std::atomic<int> completed{0};
        std::atomic<bool> gotPicture{false}, gotThumbnail{false};
        library.requestImage(PhotoAsset{path, {}}, [&](std::optional<Image> image) {
            gotPicture = image.has_value();
            ++completed;
        });
        library.requestThumbnail(PhotoAsset{path, {}}, QSize(40, 40), [&](QImage image) {
            gotThumbnail = !image.isNull();
            ++completed;
        });
        const bool answered = runUntil([&] { return completed.load() == 2; }, 60'000);
        if (c.kind == Kind::Fifo) releaseReaders(thing);
        library.waitForIdle();
        EXPECT_TRUE(answered) << "a pick waited on what it was given";
        EXPECT_FALSE(gotPicture.load());
        EXPECT_FALSE(gotThumbnail.load());
    }
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (Place place : {Place::UserDirs, Place::PicturesEntry, Place::PickedFile})
        for (Kind kind : {Kind::Fifo, Kind::LinkToZero, Kind::Folder}) all.push_back({place, kind});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, PlacedFiles, ::testing::ValuesIn(cases()), [](const auto& info) { return name(info.param); });

TEST(DesktopFolders, PicturesIsTheLastLineThatNamesItUnderHomeOrAbsolute)
{
    const QString home = "/home/someone";
    EXPECT_EQ(DesktopFolders::fromUserDirs("# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "PICTURES", home),
              "/home/someone/Bilder");
    EXPECT_EQ(DesktopFolders::fromUserDirs("XDG_PICTURES_DIR=\"/srv/photos\"\nXDG_PICTURES_DIR=\"/srv/newer\"", "PICTURES", home),
              "/srv/newer");
    EXPECT_EQ(DesktopFolders::fromUserDirs("XDG_PICTURES_DIR=\"relative\"\nXDG_MUSIC_DIR=\"$HOME/Music\"", "PICTURES", home), "");
    EXPECT_EQ(DesktopFolders::fromUserDirs("XDG_PICTURES_DIR=$HOME/unquoted", "PICTURES", home), "");
}

} // namespace
