/*
 * Runs the storage use cases end to end on real files. Each fixture test hands parameters to a use
 * case, which works through one repository built from the zipper, id generator and folder classes,
 * and then reads the outcome back from disk. Paths hang off a fresh data folder, where Library
 * takes pictures and stored replies and Documents takes upload archives. Steps of one test share
 * nothing but that repository and the disk, so a second call meets the files the first one left.
 * The last test stands apart: it only builds album names from strings and touches no file.
 */
#include "data/storage/CreateFolderAndFileUsecase.h"
#include "data/storage/CreateNestedSubfolderUsecase.h"
#include "data/storage/CreateSubFolderAndFileUsecase.h"
#include "data/storage/CustomPathStrategy.h"
#include "data/storage/DefaultPathStrategy.h"
#include "data/storage/GenerateUUIDUsecase.h"
#include "data/storage/GetImagesUsecase.h"
#include "data/storage/ImageSavePathBuilder.h"
#include "data/storage/ImageZipUsecase.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "data/storage/SystemUUIDProvider.h"
#include "tests/data/storage_files/StorageFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <unzip.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the missing parent folders first, because opening a QFile for writing does not create
// them. A file already there is truncated.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
}

// Gives the names in the order the archive stores them, so a test can check order as well as
// content. An archive that cannot be opened gives an empty list: the loop then starts at the
// end-of-list code and never touches the null handle.
QStringList archiveEntryNames(const QString& archive)
{
    QStringList names;
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    for (int s = zip ? unzGoToFirstFile(zip) : UNZ_END_OF_LIST_OF_FILE; s == UNZ_OK; s = unzGoToNextFile(zip)) {
        char name[256] = {};
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names << QString::fromUtf8(name);
    }
    if (zip) unzClose(zip);
    return names;
}

QStringList localPaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) paths << url.toLocalFile();
    return paths;
}

class AppFolderTest : public ::testing::Test {
protected:
    // Declared before the paths built from it, since members are initialised in the order they are
    // declared.
    const QString data = freshDataFolder();
    const QString library = data + "/Library";
    const QString documents = data + "/Documents";
    std::shared_ptr<ServiceRepositoryImp> repository = std::make_shared<ServiceRepositoryImp>(
        std::make_shared<OrnivelImageZipperImp>(),
        std::make_shared<RandromIdGeneratorImp>(std::make_shared<SystemUUIDProvider>()),
        std::make_shared<OrnivelFolderImp>());
    const QList<Image> three = {Image(solidImage(Qt::red)), Image(solidImage(Qt::green)), Image(solidImage(Qt::blue))};
};

TEST_F(AppFolderTest, ABatchBecomesNumberedJpegFilesInItsLibraryFolder)
{
    const QList<QUrl> files = CreateFolderAndFileUsecase(repository).execute({"A", three, {}}).value();

    EXPECT_EQ(localPaths(files), (QStringList{library + "/A/A_1.jpg", library + "/A/A_2.jpg", library + "/A/A_3.jpg"}));
    // The writer's quality is 0.9, so encoding the same picture again here gives the very bytes of
    // the file.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readFile(files[i].toLocalFile()), three[i].jpegData(0.9)) << i;
}

TEST_F(AppFolderTest, ASecondBatchReplacesSameNamesAndListsEveryVisibleFile)
{
    CreateFolderAndFileUsecase createFiles(repository);
    createFiles.execute({"A", three, {}});
    writeFile(library + "/A/.hidden", "x");
    writeFile(library + "/A/notes.txt", "x");
    QDir().mkpath(library + "/A/sub");

    // The middle image is null and has no JPEG form, yet it still uses up number 2. The second
    // yellow therefore goes to A_3, and A_2 keeps the green picture of the first batch.
    const Image yellow(solidImage(Qt::yellow));
    const QList<QUrl> files = createFiles.execute({"A", {yellow, Image(), yellow}, {}}).value();

    // The list is read from the folder and not from the batch: notes.txt appears though no call
    // wrote it, while the dot file and the subfolder are left out.
    EXPECT_EQ(localPaths(files), (QStringList{library + "/A/A_1.jpg", library + "/A/A_2.jpg", library + "/A/A_3.jpg",
                                              library + "/A/notes.txt"}));
    EXPECT_EQ(readFile(library + "/A/A_1.jpg"), yellow.jpegData(0.9));
    EXPECT_EQ(readFile(library + "/A/A_2.jpg"), three[1].jpegData(0.9)) << "an image with no JPEG form writes no file";
}

TEST_F(AppFolderTest, ReadingImagesSkipsFilesThatAreNoImage)
{
    const QString folder = library + "/UpscaleResults/X";
    // Each picture has its own size, so the sizes below tell which file was read and in what
    // order.
    writeFile(folder + "/a.png", Image(solidImage(Qt::red, 5, 3)).pngData());
    writeFile(folder + "/b.txt", "not a picture");
    writeFile(folder + "/c.jpg", Image(solidImage(Qt::blue, 7, 2)).jpegData(0.9));

    GetImagesUsecase getImages(repository);
    const QList<Image> images = getImages.execute({"UpscaleResults", "X"});
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].pixelSize(), QSize(5, 3));
    EXPECT_EQ(images[0].bitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(images[1].pixelSize(), QSize(7, 2));
    // A missing folder, at either level, reads as no pictures and not as an error.
    EXPECT_TRUE(getImages.execute({"UpscaleResults", "missing"}).isEmpty());
    EXPECT_TRUE(getImages.execute({"missing", "X"}).isEmpty());
}

TEST_F(AppFolderTest, AFullDiskKeepsEveryOldFileAndReportsNoNewOne)
{
    CreateFolderAndFileUsecase createFiles(repository);
    createFiles.execute({"A", three, {}});
    // Large enough that its JPEG cannot fit in the 100 bytes allowed below.
    const Image yellow(solidImage(Qt::yellow, 64, 64));
    std::optional<QUrl> stored;
    {
        // The limit lasts only for this block, so the checks after it run with normal writing
        // restored.
        FileSizeLimit full(100);
        ASSERT_TRUE(full.isActive());
        EXPECT_TRUE(createFiles.execute({"A", {yellow}, {}}).isFailure()) << "a picture not written fails the batch";
        stored = CreateSubFolderAndFileUsecase(repository).execute({"reply.zip", "Downloads", QByteArray(5000, 'z')});
    }
    EXPECT_EQ(readFile(library + "/A/A_1.jpg"), three[0].jpegData(0.9));
    EXPECT_FALSE(stored.has_value());
    EXPECT_FALSE(QFileInfo::exists(library + "/Downloads/reply.zip"));
    // An exact list, so a partly written or temporary file left beside the old pictures would fail
    // here too.
    EXPECT_EQ(everythingUnder(library + "/A"), (QStringList{"A_1.jpg", "A_2.jpg", "A_3.jpg"}));
}

TEST_F(AppFolderTest, ReadingImagesSkipsFilesTooLargeForAPicture)
{
    const QString folder = library + "/UpscaleResults/X";
    writeFile(folder + "/a.png", Image(solidImage(Qt::red, 5, 3)).pngData());
    // A picture that decodes, padded past the cap with a hole that takes no disk space.
    writeFile(folder + "/b.png", Image(solidImage(Qt::blue, 7, 2)).pngData());
    QFile padded(folder + "/b.png");
    // One byte past the cap is the smallest size that must be skipped. The header and pixels are
    // still valid, so only the size can be the reason.
    ASSERT_TRUE(padded.resize(OrnivelFolderImp::maxImageFileBytes + 1));

    const QList<Image> images = GetImagesUsecase(repository).execute({"UpscaleResults", "X"});
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].pixelSize(), QSize(5, 3));
}

TEST_F(AppFolderTest, AStoredFileThatExistsIsGivenBackUnchanged)
{
    CreateSubFolderAndFileUsecase store(repository);
    const auto first = store.execute({"reply.zip", "Downloads", "first"});
    // The same name with other bytes: the call succeeds with the first file's URL and the new
    // bytes are dropped, so a caller needing fresh content needs a fresh name.
    const auto second = store.execute({"reply.zip", "Downloads", "second"});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->toLocalFile(), library + "/Downloads/reply.zip");
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(readFile(first->toLocalFile()), "first");

    const auto nested = CreateNestedSubfolderUsecase(repository).execute({"UpscaleResults", "Y"});
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(nested->toLocalFile(), library + "/UpscaleResults/Y");
    EXPECT_TRUE(QFileInfo(nested->toLocalFile()).isDir());
}

TEST_F(AppFolderTest, NamesThatAreNotOnePlainComponentAreRefused)
{
    // The backslash is an ordinary character in a Linux file name, but it is refused along with
    // the slash, the dot names and the empty name.
    for (const QString& name : {QString("../evil"), QString("a/b"), QString(".."), QString("."), QString(""), QString("a\\b")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(CreateFolderAndFileUsecase(repository).execute({name, three, {}}).isFailure());
        EXPECT_FALSE(CreateSubFolderAndFileUsecase(repository).execute({name, "Downloads", "x"}).has_value());
        EXPECT_FALSE(CreateNestedSubfolderUsecase(repository).execute({"UpscaleResults", name}).has_value());
    }
    // Only the fixed parent folders may exist. Anything made under a refused name, inside or
    // outside Library, would add an entry.
    EXPECT_EQ(everythingUnder(data), (QStringList{"Library", "Library/Downloads", "Library/UpscaleResults"}));
}

TEST_F(AppFolderTest, TheUploadArchiveIsNamedFromThePlainUuid)
{
    const QString id = GenerateUUIDUsecase(repository).execute(NoParams{});
    // Upper case and without braces, unlike the text QUuid gives by default.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(GenerateUUIDUsecase(repository).execute(NoParams{}), id);

    const QList<QUrl> files = CreateFolderAndFileUsecase(repository).execute({id, three, {}}).value();
    // The archive's name comes from the id; the third value has no part in it, as the path below
    // shows.
    const auto archive = ImageZipUsecase(repository).execute({files, id, "ignored.zip"});
    ASSERT_TRUE(archive.isSuccess());
    EXPECT_EQ(archive.value().toLocalFile(), documents + "/" + id + "_archive.zip");
    // 36 characters of UUID and 12 of "_archive.zip" make 48.
    EXPECT_EQ(archive.value().fileName().size(), 48);
    EXPECT_EQ(archiveEntryNames(archive.value().toLocalFile()), (QStringList{id + "_1.jpg", id + "_2.jpg", id + "_3.jpg"}));

    EXPECT_FALSE(ImageZipUsecase(repository).execute({{}, "empty", QString()}).isSuccess()) << "nothing to send is no archive";
    EXPECT_FALSE(QFileInfo::exists(documents + "/empty_archive.zip"));
}

TEST(ImageSavePathBuilder, AlbumNameFromTheTypedOrStoredFolder)
{
    struct Case { bool askWhenDownloading; std::optional<QString> typed; std::optional<QString> stored; QString album; };
    // With asking on, only the typed name counts; with asking off, only the stored one. So "Beach"
    // and "Trips" give Ornivel_Trips or Ornivel_Beach by the flag alone. An absent name gives the
    // bare album, even when the other source has one, while an empty string counts as a name and
    // leaves the trailing underscore.
    const Case cases[] = {
        {false, std::nullopt, std::nullopt, "Ornivel"},
        {false, "Beach", "Trips", "Ornivel_Trips"},
        {true, "Beach", "Trips", "Ornivel_Beach"},
        {true, std::nullopt, "Trips", "Ornivel"},
        {false, std::nullopt, QString(""), "Ornivel_"},
        {true, QString("../../x"), std::nullopt, "Ornivel_../../x"},
    };
    for (const Case& c : cases) {
        const ImageSavePathBuilder builder(c.askWhenDownloading, std::make_shared<CustomPathStrategy>(c.typed),
                                           std::make_shared<DefaultPathStrategy>(c.stored));
        EXPECT_EQ(builder.buildPath(), c.album);
    }
}

} // namespace
