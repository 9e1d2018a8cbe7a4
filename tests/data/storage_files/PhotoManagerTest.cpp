/*
 * Runs PhotoManager saves against a PhotoLibrary rooted in a temporary folder, and judges them by
 * the completion's arguments and by the files left on disk. The fixture puts its own DefaultsStore
 * in the process-wide slot, so a test can choose the image format without touching real settings.
 * Saves finish asynchronously: the two save helpers start one, wait until the library is idle, and
 * then read what the completion stored under a mutex. The library has to outlive the saves it
 * carries, while the manager that started them need not.
 */
#include "data/storage/CustomPathStrategy.h"
#include "data/storage/DefaultPathStrategy.h"
#include "data/storage/ImageSavePathBuilder.h"
#include "data/storage/PhotoManager.h"
#include "platform/defaults/DefaultsStore.h"
#include "tests/data/storage_files/StorageFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QThread>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using BatchResult = Result<bool, OrnivelError>;

// Both completion arguments are kept, because a failed save may come with or without an error:
// refused access gives false and no error, an empty image false and an error.
struct ChangeOutcome {
    bool success = false;
    std::optional<OrnivelError> error;
};

// Member order matters: pictures is derived from temp, and library from pictures. Destruction runs
// the other way, so the library goes before the folder it writes to.
class PhotoManagerTest : public ::testing::Test {
protected:
    TempDir temp;
    const QString pictures = temp.path("Pictures");
    PhotoLibrary library{pictures, PhotoAuthorizationStatus::authorized};
    std::shared_ptr<DefaultsStore> previousDefaults;
    // The sides differ, 30 by 20, so a swapped width and height would show, and the single colour
    // lets one pixel stand for the whole picture.
    const Image picture{solidImage(QColor(200, 40, 90), 30, 20)};

    void SetUp() override
    {
        // setStandard hands back the store it replaces, which TearDown needs to put the slot back
        // for later tests.
        previousDefaults = DefaultsStore::setStandard(std::make_shared<DefaultsStore>(temp.path("defaults.json")));
    }
    void TearDown() override
    {
        // Pending work is finished first, so that it still meets this test's store and folder.
        library.waitForIdle();
        DefaultsStore::setStandard(previousDefaults);
    }

    void setFormat(const std::optional<QString>& format)
    {
        // No format removes the key altogether, which is a different case from storing some text
        // under it.
        if (format) DefaultsStore::standard()->setText("saveImageFormat", *format);
        else DefaultsStore::standard()->remove("saveImageFormat");
    }

    // Each call waits for the save and checks that its completion ran exactly once.
    ChangeOutcome saveImage(PhotoManager& manager, const Image& image)
    {
        // The completion captures these locals by reference, so the helper may not return before
        // it has run; waitForIdle sees to that.
        QMutex mutex;
        int calls = 0;
        ChangeOutcome outcome;
        manager.saveImage(image, [&](bool success, std::optional<OrnivelError> error) {
            QMutexLocker lock(&mutex);
            ++calls;
            outcome = {success, error};
        });
        library.waitForIdle();
        // The lock is taken only after the wait. Held during the wait, it would block the
        // completion and the library would not become idle.
        QMutexLocker lock(&mutex);
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    BatchResult saveImages(PhotoManager& manager, const QList<Image>& images)
    {
        QMutex mutex;
        int calls = 0;
        std::optional<BatchResult> outcome;
        manager.saveImages(images, [&](BatchResult result) {
            QMutexLocker lock(&mutex);
            ++calls;
            outcome = result;
        });
        library.waitForIdle();
        QMutexLocker lock(&mutex);
        EXPECT_EQ(calls, 1);
        // If the completion never ran, the count above has already failed the test, and the
        // fallback error spares callers an empty optional.
        return outcome.value_or(BatchResult::failure(OrnivelError::noData()));
    }

    // Hidden files count too, so a stray dot file would upset the expected numbers. A missing
    // album gives an empty list.
    QStringList filesIn(const QString& album) const { return QDir(pictures + "/" + album).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(PhotoManagerTest, AnExistingAlbumIsUsedAndNoSecondOneIsMade)
{
    // The folder has to be there before the manager is built, since the album is expected straight
    // after construction, without a save.
    QDir().mkpath(pictures + "/Ornivel");
    PhotoManager manager("Ornivel", library);
    ASSERT_TRUE(manager.album().has_value());

    const ChangeOutcome saved = saveImage(manager, picture);
    EXPECT_TRUE(saved.success);
    EXPECT_FALSE(saved.error.has_value());
    EXPECT_EQ(QDir(pictures).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Ornivel"});
    EXPECT_EQ(filesIn("Ornivel").size(), 1);
}

TEST_F(PhotoManagerTest, TheFirstSaveCreatesTheAlbumAndALaterManagerFindsIt)
{
    PhotoManager first("Ornivel", library);
    // Building a manager creates no folder; the album appears with the first save. Three equal
    // pictures must still end up as three files.
    EXPECT_FALSE(first.album().has_value());
    ASSERT_TRUE(saveImages(first, {picture, picture, picture}).isSuccess());
    EXPECT_TRUE(first.album().has_value());
    EXPECT_EQ(filesIn("Ornivel").size(), 3);

    PhotoManager second("Ornivel", library);
    ASSERT_TRUE(second.album().has_value());
    EXPECT_EQ(second.album()->path, pictures + "/Ornivel");
}

TEST_F(PhotoManagerTest, OnlyJpgSavesJpegEveryOtherFormatPng)
{
    // The magic is the signature at the start of the file. In "\x89PNG" the hex escape ends at P,
    // which is not a hex digit.
    struct Case { std::optional<QString> format; QString extension; QByteArray magic; };
    // The match is exact and case-sensitive: "JPG" and "jpeg" fall through to PNG, just as an
    // absent setting does.
    const Case cases[] = {
        {QString("jpg"), "jpg", "\xFF\xD8\xFF"},
        {std::nullopt, "png", "\x89PNG"},
        {QString("png"), "png", "\x89PNG"},
        {QString("webp"), "png", "\x89PNG"},
        {QString("pdfStandard"), "png", "\x89PNG"},
        {QString("pdfPrint"), "png", "\x89PNG"},
        {QString("JPG"), "png", "\x89PNG"},
        {QString("jpeg"), "png", "\x89PNG"},
    };
    int album = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.value_or("none").toStdString());
        setFormat(c.format);
        // A new album for each case, from Ornivel_1 to Ornivel_8, keeps the count at one file and
        // leaves no doubt which format wrote it.
        const QString name = QString("Ornivel_%1").arg(++album);
        PhotoManager manager(name, library);
        ASSERT_TRUE(saveImage(manager, picture).success);
        const QStringList saved = filesIn(name);
        ASSERT_EQ(saved.size(), 1);
        EXPECT_TRUE(saved.front().endsWith("." + c.extension)) << saved.front().toStdString();
        QFile file(pictures + "/" + name + "/" + saved.front());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The content is compared as well as the extension, so PNG data under a jpg name would be
        // caught.
        EXPECT_TRUE(bytes.startsWith(c.magic));
        const Image decoded = Image::fromData(bytes);
        EXPECT_EQ(decoded.pixelSize(), picture.pixelSize());
        // PNG is lossless and must return the exact colour; JPEG may shift it, so there only the
        // size is compared.
        if (c.extension == "png") {
            EXPECT_EQ(decoded.bitmap().pixelColor(3, 3), picture.bitmap().pixelColor(3, 3));
        }
    }
}

TEST_F(PhotoManagerTest, RefusedAccessFailsEachSaveAsItsCallersExpect)
{
    library.setAuthorizationStatus(PhotoAuthorizationStatus::denied);
    PhotoManager manager("Ornivel", library);

    const ChangeOutcome single = saveImage(manager, picture);
    EXPECT_FALSE(single.success);
    // The single save reports refusal by the missing error alone, whereas the batch below names
    // it. Callers tell the cases apart by this.
    EXPECT_FALSE(single.error.has_value());

    const BatchResult batch = saveImages(manager, {picture});
    ASSERT_TRUE(batch.isFailure());
    EXPECT_EQ(batch.error(), OrnivelError::photoLibraryAccessFailure());
    EXPECT_EQ(batch.error().errorDescription(), "Please give Photo Library access in settings in order to save photos.");
    // Not even the library's root folder may appear when access is refused.
    EXPECT_FALSE(QFileInfo::exists(pictures));
}

TEST_F(PhotoManagerTest, ATypedFolderNameStaysInsideTheLibrary)
{
    const ImageSavePathBuilder builder(true, std::make_shared<CustomPathStrategy>(QString("../../x")),
                                       std::make_shared<DefaultPathStrategy>(std::nullopt));
    PhotoManager manager(builder.buildPath(), library);
    ASSERT_TRUE(saveImages(manager, {picture}).isSuccess());

    // The pattern allows exactly one folder between Pictures and the image. The typed "../../x"
    // becomes the single name "Ornivel_.._.._x", its slashes turned into underscores.
    EXPECT_EQ(everythingUnder(temp.path()).filter(QRegularExpression("^Pictures/[^/]+/IMG_")).size(), 1);
    EXPECT_EQ(filesIn("Ornivel_.._.._x").size(), 1);
    EXPECT_EQ(everythingUnder(temp.path()).filter(QRegularExpression("^(?!Pictures|defaults)")), QStringList{});
}

TEST_F(PhotoManagerTest, ASaveWithNothingToSaveFailsOnce)
{
    PhotoManager manager("Ornivel", library);
    const ChangeOutcome single = saveImage(manager, Image());
    EXPECT_FALSE(single.success);
    EXPECT_EQ(single.error, OrnivelError::ResponseError());

    // An empty list and a list in which no image can be encoded are both failures, not empty
    // successes.
    for (const QList<Image>& images : {QList<Image>{}, QList<Image>{Image(), Image()}}) {
        const BatchResult batch = saveImages(manager, images);
        ASSERT_TRUE(batch.isFailure()) << images.size();
        EXPECT_FALSE(batch.error().errorDescription().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(pictures + "/Ornivel")) << "no album is made for nothing";

    // Images that cannot be encoded are left out; the rest are saved.
    ASSERT_TRUE(saveImages(manager, {Image(), picture}).isSuccess());
    EXPECT_EQ(filesIn("Ornivel").size(), 1);
}

TEST_F(PhotoManagerTest, AnAlbumThatCannotBeCreatedFailsTheSave)
{
    QDir().mkpath(pictures);
    QFile blocker(pictures + "/Ornivel");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the album folder belongs
    blocker.close();
    PhotoManager manager("Ornivel", library);

    const ChangeOutcome single = saveImage(manager, picture);
    EXPECT_FALSE(single.success);
    EXPECT_TRUE(single.error.has_value());
    EXPECT_TRUE(saveImages(manager, {picture}).isFailure());

    // Starting at -1 tells a completion that never ran from one that reported false, which stores
    // 0. It is atomic because the completion may run on another thread.
    std::atomic<int> created{-1};
    manager.createAlbum([&](bool success) { created = success ? 1 : 0; });
    library.waitForIdle();
    EXPECT_EQ(created, 0);
    // The blocking file is still the only one, so no picture was written beside it.
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files), QStringList{"Ornivel"});
}

TEST_F(PhotoManagerTest, CompletionsArriveOffTheMainThreadAndOutliveTheManager)
{
    QMutex mutex;
    int calls = 0;
    // Starts as true, so the check below can pass only if the completion ran and found itself on
    // another thread.
    bool onMainThread = true;
    auto manager = std::make_unique<PhotoManager>("Ornivel", library);
    manager->saveImages({picture, picture}, [&](BatchResult result) {
        QMutexLocker lock(&mutex);
        ++calls;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        EXPECT_TRUE(result.isSuccess());
    });
    // The manager goes away while its save may still be running, so the save must not depend on
    // it.
    manager.reset();
    library.waitForIdle();

    QMutexLocker lock(&mutex);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(filesIn("Ornivel").size(), 2);
}

} // namespace
