/*
 * Checks a photo library that keeps albums as folders and images as files, both through the
 * results it returns and by listing the disk afterwards. Fixture tests get a temporary folder of
 * their own and a library rooted at Pictures inside it, with access granted at the start. Changes
 * are asynchronous: a test hands in a callback, then blocks in waitForIdle before it reads what
 * the callback stored. The create and add helpers turn that into plain calls through await, while
 * the concurrency test queues its saves first and waits once. Folder naming and the default root
 * are tested without the fixture.
 */
#include "platform/photos/PhotoLibrary.h"

#include "tests/support/TempDir.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <functional>
#include <optional>

using ornivel::PhotoAlbum;
using ornivel::PhotoAuthorizationStatus;
using ornivel::PhotoLibrary;
using ornivel::Result;
using ornivel::test::TempDir;

namespace {

QByteArray pngBytes(QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Hidden entries are listed too, so a leftover dot file counts against a test. A folder that does
// not exist gives an empty list, the same as an empty one.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs one asynchronous library call and waits for its completion on the worker thread.
template <typename T, typename Start>
T await(PhotoLibrary& library, Start start, bool* onMainThread = nullptr)
{
    // Stays empty until the callback runs. The final dereference has no check, so the callback
    // must have run by the time waitForIdle returns.
    std::optional<T> result;
    QMutex mutex;
    start([&](T value) {
        QMutexLocker lock(&mutex);
        // Compares the thread the callback runs on with the one that owns the application object,
        // so a QCoreApplication must exist when this flag is asked for.
        if (onMainThread) *onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        result.emplace(std::move(value));
    });
    library.waitForIdle();
    QMutexLocker lock(&mutex);
    return std::move(*result);
}

class PhotoLibraryTest : public ::testing::Test {
protected:
    TempDir temp;
    // Declared after temp because it is built from temp's path. Members are destroyed in reverse,
    // so the library goes before its folder does.
    PhotoLibrary library{temp.path("Pictures"), PhotoAuthorizationStatus::authorized};

    Result<PhotoAlbum> create(const QString& title)
    {
        return await<Result<PhotoAlbum>>(library, [&](auto done) { library.createAlbum(title, done); });
    }
    Result<QString> add(const QByteArray& data, const QString& extension, std::optional<PhotoAlbum> album)
    {
        return await<Result<QString>>(library, [&](auto done) { library.addImage(data, extension, album, done); });
    }
};

TEST(PhotoLibraryNames, TitlesBecomeOneSafeFolderName)
{
    struct Case { QString title; QString folder; };
    // Separators become underscores, control characters vanish, and dots are replaced only at the
    // start. "../../x" first reads as ".._.._x", then its two leading dots turn into underscores,
    // giving "___.._x".
    const Case cases[] = {
        {"Ornivel", "Ornivel"},
        {"Ornivel_Trips", "Ornivel_Trips"},
        {"Ornivel_", "Ornivel_"},
        {"Ornivel_../../x", "Ornivel_.._.._x"},
        {"../../x", "___.._x"},
        {"..", "__"},
        {".", "_"},
        {".hidden", "_hidden"},
        {"a\\b", "a_b"},
        {QString("tab\there\nnew") + QChar(0x7f), "tabherenew"},
        {"  spaced  ", "spaced"},
        {"", "Album"},
        {"/", "_"},
        {QString::fromUtf8("Ünïcode Ålbum"), QString::fromUtf8("Ünïcode Ålbum")},
    };
    for (const Case& c : cases) EXPECT_EQ(PhotoLibrary::albumFolderName(c.title), c.folder) << c.title.toStdString();

    // The bound is in UTF-8 bytes, not characters: 200 letters of two bytes each make 400, so at
    // most 127 of them (254 bytes) fit in 255.
    const QString longTitle = QString(200, QChar(0x00e9)) + QString::fromUtf8("😀😀");
    const QString bounded = PhotoLibrary::albumFolderName(longTitle);
    EXPECT_LE(bounded.toUtf8().size(), 255);
    EXPECT_FALSE(bounded.back().isHighSurrogate());
    EXPECT_TRUE(PhotoLibrary::albumFolderName(QString(300, 'a')).size() == 255);
}

TEST(PhotoLibraryNames, DefaultRootFollowsTheXdgPicturesFolder)
{
    // The variable is read here, not set, so the expected root comes from the environment the test
    // runs in.
    EXPECT_EQ(PhotoLibrary::defaultRootPath(), QDir::cleanPath(qEnvironmentVariable("XDG_PICTURES_DIR")));
    EXPECT_EQ(PhotoLibrary::shared().rootPath(), PhotoLibrary::defaultRootPath());
}

TEST_F(PhotoLibraryTest, AlbumsAreFoldersFoundByTitleAfterCreation)
{
    EXPECT_FALSE(library.fetchAlbum("Ornivel").has_value());
    // Starts as true so that the later false can only have been written by the callback.
    bool onMain = true;
    const auto created = await<Result<PhotoAlbum>>(library, [&](auto done) { library.createAlbum("Ornivel", done); }, &onMain);
    ASSERT_TRUE(created.isSuccess());
    EXPECT_FALSE(onMain) << "completions arrive on the library's own threads";
    EXPECT_EQ(created.value().path, temp.path("Pictures/Ornivel"));

    const auto found = library.fetchAlbum("Ornivel");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, created.value());
    EXPECT_TRUE(create("Ornivel").isSuccess()) << "an existing album is reused";
    EXPECT_EQ(entries(temp.path("Pictures")), QStringList{"Ornivel"});

    const auto escaped = create("Ornivel_../../x");
    ASSERT_TRUE(escaped.isSuccess());
    EXPECT_EQ(escaped.value().path, temp.path("Pictures/Ornivel_.._.._x"));
    // The title with "../" in it must not have made anything beside Pictures.
    EXPECT_EQ(entries(temp.path()), QStringList{"Pictures"});
}

TEST_F(PhotoLibraryTest, ConcurrentAddsGetDistinctWholeFiles)
{
    const PhotoAlbum album = create("Ornivel").value();
    const QByteArray data = pngBytes(Qt::green);
    constexpr int count = 12;
    // Completions may arrive on several threads at once, and appending to the shared list needs
    // the lock.
    QMutex mutex;
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        library.addImage(data, "png", album, [&](Result<QString> added) {
            QMutexLocker lock(&mutex);
            if (added) paths << added.value();
        });
    }
    // The callbacks hold references to mutex and paths, so the test must not go on to read them,
    // or return, before all are done.
    library.waitForIdle();

    ASSERT_EQ(paths.size(), count);
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), count);
    EXPECT_EQ(entries(album.path).size(), count) << "no temporary file left behind";
    for (const QString& path : paths) {
        EXPECT_TRUE(path.startsWith(album.path + "/IMG_")) << path.toStdString();
        EXPECT_TRUE(path.endsWith(".png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), data);
    }
}

TEST_F(PhotoLibraryTest, WithoutAnAlbumTheImageGoesToTheLibraryRoot)
{
    // The data is PNG but the extension says jpg: the file name follows the argument, not the
    // content.
    const auto added = add(pngBytes(Qt::red), "jpg", std::nullopt);
    ASSERT_TRUE(added.isSuccess());
    EXPECT_EQ(QFileInfo(added.value()).path(), temp.path("Pictures"));
    EXPECT_TRUE(added.value().endsWith(".jpg"));
}

TEST_F(PhotoLibraryTest, BadDataOrAForeignFolderIsRefused)
{
    // In order: no data, an extension that would climb out of the folder, and an album whose path
    // lies outside the library root.
    struct Case { QByteArray data; QString extension; std::optional<PhotoAlbum> album; PhotoLibrary::ErrorCode code; };
    const Case cases[] = {
        {QByteArray(), "png", std::nullopt, PhotoLibrary::ErrorCode::invalidData},
        {pngBytes(Qt::red), "../png", std::nullopt, PhotoLibrary::ErrorCode::invalidData},
        {pngBytes(Qt::red), "png", PhotoAlbum{"x", temp.path("elsewhere")}, PhotoLibrary::ErrorCode::writeFailed},
    };
    for (const Case& c : cases) {
        const auto added = add(c.data, c.extension, c.album);
        ASSERT_TRUE(added.isFailure());
        EXPECT_EQ(added.error().code, int(c.code));
    }
    // Even Pictures is absent, so a refused save must not create the root folder either.
    EXPECT_EQ(entries(temp.path()), QStringList{});
}

TEST_F(PhotoLibraryTest, AccessFollowsTheSetting)
{
    library.setAuthorizationStatus(PhotoAuthorizationStatus::denied);
    auto request = [&] {
        return await<PhotoAuthorizationStatus>(library, [&](auto done) { library.requestAuthorization(done); });
    };
    // Asking again does not lift a denial; the status comes back unchanged.
    EXPECT_EQ(request(), PhotoAuthorizationStatus::denied);
    const auto refusedAlbum = create("Ornivel");
    const auto refusedImage = add(pngBytes(Qt::red), "png", std::nullopt);
    ASSERT_TRUE(refusedAlbum.isFailure());
    ASSERT_TRUE(refusedImage.isFailure());
    EXPECT_EQ(refusedAlbum.error().code, int(PhotoLibrary::ErrorCode::accessDenied));
    EXPECT_EQ(refusedImage.error().code, int(PhotoLibrary::ErrorCode::accessDenied));
    EXPECT_FALSE(QFileInfo::exists(temp.path("Pictures")));

    // An undecided status still refuses changes, and only requestAuthorization turns it into
    // authorized. The refused create therefore has to come before the request.
    library.setAuthorizationStatus(PhotoAuthorizationStatus::notDetermined);
    EXPECT_TRUE(create("Ornivel").isFailure()) << "changes need access, not just an unanswered question";
    EXPECT_EQ(request(), PhotoAuthorizationStatus::authorized);
    EXPECT_EQ(library.authorizationStatus(), PhotoAuthorizationStatus::authorized);
    EXPECT_TRUE(create("Ornivel").isSuccess());
}

} // namespace

TEST_F(PhotoLibraryTest, ASaveThatCannotBeWrittenWholeFailsAndLeavesNoFile)
{
    const auto album = create("Ornivel");
    ASSERT_TRUE(album.isSuccess());
    // The padding takes the data past 4000 bytes, so that it cannot fit under the limit of 64 set
    // below.
    const QByteArray bytes = pngBytes(Qt::red) + QByteArray(4000, '\0');
    // A writer that carries on past a failed write, as an encoder may, and says it is done.
    const PhotoLibrary::ImageWriter heedless = [&](QIODevice& out) {
        for (int i = 0; i < 4; ++i) out.write(bytes);
        return true;
    };
    struct Case {
        const char* label;
        bool fullDisk;
        std::function<void(PhotoLibrary::AssetCompletion)> save;
        PhotoLibrary::ErrorCode code;
    };
    const Case cases[] = {
        {"bytes on a full disk", true, [&](auto done) { library.addImage(bytes, "png", album.value(), done); }, PhotoLibrary::ErrorCode::writeFailed},
        {"written on a full disk", true, [&](auto done) { library.addImage(heedless, "png", album.value(), done); }, PhotoLibrary::ErrorCode::writeFailed},
        {"a writer that gives up", false,
         [&](auto done) {
             // The write succeeds, so the comparison is false and the writer reports failure after
             // its bytes have gone out. That must give invalidData, not writeFailed, and still
             // leave no file.
             library.addImage([&](QIODevice& out) { return out.write(bytes) < 0; }, "png", album.value(), done);
         },
         PhotoLibrary::ErrorCode::invalidData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<ornivel::test::FileSizeLimit> full;
        // The limit has to span the whole await, since the writing happens on another thread, and
        // it is lifted before the results are checked.
        if (c.fullDisk) full.emplace(64);
        const auto added = await<Result<QString>>(library, c.save);
        full.reset();
        ASSERT_TRUE(added.isFailure());
        EXPECT_EQ(added.error().code, int(c.code));
        EXPECT_EQ(entries(album.value().path), QStringList{});
    }

    // The same writer succeeds once the limit is gone, which ties the earlier failure to the limit
    // and not to the writer. Its four writes must all be in the file.
    const auto written = await<Result<QString>>(library, [&](auto done) { library.addImage(heedless, "png", album.value(), done); });
    ASSERT_TRUE(written.isSuccess());
    QFile file(written.value());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes.repeated(4));
}
