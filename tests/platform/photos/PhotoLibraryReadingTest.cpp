/*
 * Reads pictures and lists albums from real files in a temporary folder, and saves through links,
 * to pin down what the photo library treats as its own. Requests answer through a handler on
 * another thread, so the tests call waitForIdle() before they look at a result. The fixture's
 * library is denied access, which reading must not depend on; the link test uses an authorized one
 * because it also writes.
 */
#include "platform/photos/PhotoLibrary.h"

#include "tests/platform/photos/PictureFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class PhotoLibraryReadingTest : public ::testing::Test {
protected:
    // Reading needs no access: the user chose what is read.
    TempDir temp;
    // Declared after temp because it is built from its path; it is also destroyed first, while the
    // folder still exists.
    PhotoLibrary library{temp.path("Pictures"), PhotoAuthorizationStatus::denied};

    QString root(const QString& name) const { return temp.path("Pictures/" + name); }

    // Turns the asynchronous request into a plain call. An unreadable picture gives an empty
    // result, and onMain, if given, tells whether the handler ran on the main thread.
    std::optional<Image> read(const QString& path, bool* onMain = nullptr)
    {
        std::optional<Image> result;
        QMutex mutex;
        library.requestImage(PhotoAsset{path, {}}, [&](std::optional<Image> image) {
            QMutexLocker lock(&mutex);
            if (onMain) *onMain = QThread::currentThread() == QCoreApplication::instance()->thread();
            result = std::move(image);
        });
        // The handler refers to locals of this function, so it must have finished before the
        // function returns.
        library.waitForIdle();
        QMutexLocker lock(&mutex);
        return result;
    }

    static QStringList names(const std::vector<PhotoAsset>& assets)
    {
        QStringList list;
        for (const PhotoAsset& asset : assets) list << QFileInfo(asset.path).fileName();
        return list;
    }
};

} // namespace

TEST_F(PhotoLibraryReadingTest, EveryExifOrientationArrivesUpright)
{
    // Values 5 to 8 swap the sides: with 6, a stored 400 by 300 picture is turned a quarter
    // clockwise, becomes 300 by 400, and its mark moves from top left to top right. 0 lies outside
    // EXIF's range of 1 to 8 and is taken as upright.
    struct Case { int exif; QSize size; QString mark; };
    const Case cases[] = {
        {0, {400, 300}, "TL"}, {1, {400, 300}, "TL"}, {2, {400, 300}, "TR"}, {3, {400, 300}, "BR"},
        {4, {400, 300}, "BL"}, {5, {300, 400}, "TL"}, {6, {300, 400}, "TR"}, {7, {300, 400}, "BR"},
        {8, {300, 400}, "BL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exif);
        const QString path = PictureFiles::write(root(QString("o%1.jpg").arg(c.exif)), PictureFiles::jpeg(PictureFiles::marked(), c.exif));
        // Starts as true so that only a handler running on another thread can clear it.
        bool onMain = true;
        const std::optional<Image> image = read(path, &onMain);
        ASSERT_TRUE(image.has_value());
        EXPECT_FALSE(onMain) << "pictures are read on the library's threads";
        EXPECT_EQ(image->orientation(), Image::Orientation::Up);
        EXPECT_EQ(image->pixelSize(), c.size);
        EXPECT_EQ(PictureFiles::markCorner(image->bitmap()), c.mark);

        const QImage thumbnail = PhotoLibrary::readThumbnail(path, QSize(60, 60));
        EXPECT_EQ(PictureFiles::markCorner(thumbnail), c.mark);
        // The shorter side fills the box: 400 by 300 becomes 80 by 60, and 300 by 400 becomes 60
        // by 80.
        EXPECT_EQ(qMin(thumbnail.width(), thumbnail.height()), 60) << "covers the box, no larger";
        EXPECT_EQ(thumbnail.width() > thumbnail.height(), c.size.width() > c.size.height());
    }
}

TEST_F(PhotoLibraryReadingTest, UnreadableFilesGiveNothing)
{
    // The data starts with JPEG's opening marker, so it fails in decoding and not for want of a
    // known beginning.
    EXPECT_FALSE(read(PictureFiles::write(root("broken.jpg"), QByteArray("\xff\xd8 not really", 12))).has_value());
    EXPECT_FALSE(read(root("missing.png")).has_value());
    EXPECT_TRUE(PhotoLibrary::readThumbnail(root("missing.png"), QSize(40, 40)).isNull());
}

TEST_F(PhotoLibraryReadingTest, AlbumsAndPicturesAreTheVisibleFilesOfTheRootAndItsFolders)
{
    const QByteArray jpeg = PictureFiles::jpeg(PictureFiles::marked({20, 10}));
    // Fixed offsets from one moment make the order certain. Most files that must be skipped get
    // later times than the pictures, so a wrongly listed one would come near the front.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    PictureFiles::write(root("old.jpg"), jpeg, base);
    PictureFiles::write(root("Trips/newest.JPG"), jpeg, base.addSecs(30));
    PictureFiles::write(root("Trips/middle.jpeg"), jpeg, base.addSecs(20));
    PictureFiles::write(root("Ornivel/made.png"), jpeg, base.addSecs(10));
    PictureFiles::write(root("Trips/notes.txt"), "words", base.addSecs(40));
    PictureFiles::write(root("Trips/clip.mp4"), "not a picture", base.addSecs(40));
    PictureFiles::write(root(".hidden.jpg"), jpeg, base.addSecs(50));
    PictureFiles::write(root(".cache/thumb.jpg"), jpeg, base.addSecs(50));
    PictureFiles::write(root("Trips/Deeper/skipped.jpg"), jpeg, base.addSecs(60));
    // A link to a folder outside the library is no album of it.
    PictureFiles::write(temp.path("Elsewhere/private.jpg"), jpeg, base.addSecs(70));
    ASSERT_TRUE(QFile::link(temp.path("Elsewhere"), root("Outside")));

    QStringList albums;
    for (const PhotoAlbum& album : library.fetchAlbums()) albums << album.title;
    // old.jpg lies directly in the root and so belongs to no album, though the full listing below
    // includes it.
    EXPECT_EQ(albums, (QStringList{"Ornivel", "Trips"}));

    // Newest first across all folders: 30, 20, 10 and 0 seconds after the base. Upper-case endings
    // count, and folders inside an album are not entered.
    EXPECT_EQ(names(library.fetchAssets()), (QStringList{"newest.JPG", "middle.jpeg", "made.png", "old.jpg"}));
    const auto trips = library.fetchAlbum("Trips");
    ASSERT_TRUE(trips.has_value());
    EXPECT_EQ(names(library.fetchAssets(trips)), (QStringList{"newest.JPG", "middle.jpeg"}));
    // An album value can be put together by hand, so its path is checked when listing, not only
    // when albums are found.
    EXPECT_TRUE(library.fetchAssets(PhotoAlbum{"Elsewhere", temp.path("Elsewhere")}).empty());

    std::vector<PhotoAsset> listed;
    library.requestAssets(trips, [&](std::vector<PhotoAsset> assets) { listed = std::move(assets); });
    library.waitForIdle();
    EXPECT_EQ(names(listed), (QStringList{"newest.JPG", "middle.jpeg"}));

    TempDir empty;
    EXPECT_TRUE(PhotoLibrary(empty.path("none")).fetchAssets().empty()) << "a missing Pictures folder is an empty library";
}

TEST(PhotoLibraryLinks, LinksInsideTheLibraryThatLeadOutOfItAreNeitherReadNorWritten)
{
    TempDir temp;
    const QByteArray jpeg = PictureFiles::jpeg(PictureFiles::marked({20, 10}));
    // The library's own folder is itself reached through a link, as a Pictures folder on another disk is.
    ASSERT_TRUE(QDir().mkpath(temp.path("Disk/Pictures/Trips")));
    // What counts as inside must be judged from where the root really leads; otherwise every
    // picture here would seem to lie outside.
    ASSERT_TRUE(QFile::link(temp.path("Disk/Pictures"), temp.path("Pictures")));
    PictureFiles::write(temp.path("Disk/Pictures/Trips/beach.jpg"), jpeg, QDateTime::currentDateTime());
    PictureFiles::write(temp.path("Elsewhere/private.jpg"), jpeg, QDateTime::currentDateTime());
    ASSERT_TRUE(QFile::link(temp.path("Elsewhere"), temp.path("Pictures/Outside")));
    ASSERT_TRUE(QFile::link(temp.path("Elsewhere/private.jpg"), temp.path("Pictures/Trips/peek.jpg")));
    PhotoLibrary library(temp.path("Pictures"), PhotoAuthorizationStatus::authorized);
    const auto names = [](const std::vector<PhotoAsset>& assets) {
        QStringList list;
        for (const PhotoAsset& asset : assets) list << QFileInfo(asset.path).fileName();
        return list;
    };

    // Built by hand because fetchAlbum() does not return it; the save below needs it to try
    // writing through the link.
    const PhotoAlbum outside{"Outside", temp.path("Pictures/Outside")};
    EXPECT_FALSE(library.fetchAlbum("Outside").has_value());
    EXPECT_TRUE(library.fetchAssets(outside).empty());
    // peek.jpg is missing although it lies in a real album, since links are followed for single
    // files as well as folders.
    EXPECT_EQ(names(library.fetchAssets(library.fetchAlbum("Trips"))), QStringList{"beach.jpg"});
    EXPECT_EQ(names(library.fetchAssets()), QStringList{"beach.jpg"});

    std::optional<Result<QString>> saved;
    library.addImage(jpeg, "jpg", outside, [&](Result<QString> r) { saved = std::move(r); });
    library.waitForIdle();
    // An empty value would mean that the handler was never called, so that is checked before the
    // result.
    ASSERT_TRUE(saved && saved->isFailure());
    EXPECT_EQ(saved->error().code, int(PhotoLibrary::ErrorCode::writeFailed));
    EXPECT_EQ(QDir(temp.path("Elsewhere")).entryList(QDir::Files), QStringList{"private.jpg"});

    // Inside, through the linked root, saving still works, into a new album too.
    saved.reset();
    // The folder New does not exist yet, so saving has to create it.
    library.addImage(jpeg, "jpg", PhotoAlbum{"New", temp.path("Pictures/New")}, [&](Result<QString> r) { saved = std::move(r); });
    library.waitForIdle();
    ASSERT_TRUE(saved && saved->isSuccess()) << saved->error().message.toStdString();
    // Looked up by the real path, which shows that the file landed behind the link.
    EXPECT_TRUE(QFileInfo::exists(temp.path("Disk/Pictures/New/") + QFileInfo(saved->value()).fileName()));
}
