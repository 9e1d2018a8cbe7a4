/*
 * Runs the result-picture manager on the real file, database and id classes, so each check covers
 * the whole path from a bitmap to a PNG on disk and back. A save hands out a file name, and that
 * name is the handle for later reads and deletes. The tests look at the folder itself as well as
 * at the returned values, because a failed save must leave no partial file. Stray files are put in
 * past the manager, and a file size limit stands in for a full disk.
 */
#include "data/storage/DatabasePersistenceImp.h"
#include "data/storage/LocalDataSourceImp.h"
#include "data/storage/LocalFilesPersistenceImp.h"
#include "data/storage/LocalImagesManagerImp.h"
#include "data/storage/LocalStorageRepositoryImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/SystemUUIDProvider.h"
#include "tests/data/storage_files/StorageFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class LocalImagesManagerTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the fresh data folder is set up before
    // the storage objects below. Keep it first.
    const QString folder = freshDataFolder() + "/Documents/ResultImages";
    // Shared with the repository under the manager, so a test can reach the same folder below the
    // image layer, for raw bytes and for names the manager would not make up.
    std::shared_ptr<LocalFilesPersistenceImp> files = std::make_shared<LocalFilesPersistenceImp>("ResultImages");
    std::shared_ptr<LocalStorageRepositoryProtocol> repository = std::make_shared<LocalStorageRepositoryImp>(
        std::make_shared<LocalDataSourceImp>(std::make_shared<DatabasePersistenceImp>(), files));
    LocalImagesManagerImp manager{std::make_shared<SaveImageUseCase>(repository),
                                  std::make_shared<RetrieveImageUseCase>(repository),
                                  std::make_shared<RetrieveImagesUseCase>(repository),
                                  std::make_shared<RandromIdGeneratorImp>(std::make_shared<SystemUUIDProvider>()),
                                  std::make_shared<DeleteAllImagesUseCase>(repository),
                                  std::make_shared<DeleteImagesUseCase>(repository)};

    // A failed save is reported but does not end the test: the caller goes on with an empty name.
    QString save(QColor color)
    {
        const auto name = manager.saveImage(Image(solidImage(color)));
        EXPECT_TRUE(name.has_value());
        return name.value_or(QString());
    }
    // Makes the folder itself, since before the first save there may be none.
    void writeStray(const QString& name, const QByteArray& data)
    {
        QDir().mkpath(folder);
        QFile file(folder + "/" + name);
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
};

TEST_F(LocalImagesManagerTest, ASavedImageComesBackPixelForPixelUnderAFreshUuidName)
{
    // The largest values are 39 * 6 = 234 and 29 * 8 = 232, so no channel leaves 0..255. Alpha 200
    // makes a lost alpha channel show up in the comparison.
    QImage gradient(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x) gradient.setPixelColor(x, y, QColor(x * 6, y * 8, 128, 200));

    const auto name = manager.saveImage(Image(gradient));
    ASSERT_TRUE(name.has_value());
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.png$").match(*name).hasMatch()) << name->toStdString();
    // 32 hex digits, 4 hyphens and the 4 characters of ".png".
    EXPECT_EQ(name->size(), 40);
    EXPECT_TRUE(QFileInfo(folder + "/" + *name).isFile());
    EXPECT_NE(manager.saveImage(Image(gradient)), name);

    const auto back = manager.retrieveImage(*name);
    ASSERT_TRUE(back.has_value());
    // QImage equality also compares the pixel format, and the PNG reader may pick another one,
    // hence the conversion.
    EXPECT_EQ(back->bitmap().convertToFormat(QImage::Format_ARGB32), gradient);
    EXPECT_FALSE(manager.saveImage(Image()).has_value()) << "an image with no PNG form is not stored";
}

TEST_F(LocalImagesManagerTest, AFullDiskSavesNothingAndGivesNoName)
{
    // Declared outside the block so that the result outlives the limit and is checked after it has
    // gone.
    std::optional<QString> name;
    {
        FileSizeLimit full(20);
        ASSERT_TRUE(full.isActive());
        name = manager.saveImage(Image(solidImage(Qt::red, 64, 64)));
    }
    // The message is evaluated only when the check fails, that is when there is a name to print.
    EXPECT_FALSE(name.has_value()) << name->toStdString();
    EXPECT_EQ(everythingUnder(folder), QStringList{});
}

TEST_F(LocalImagesManagerTest, APictureAFullDiskCannotTakeIsHeldInMemoryAndSaysWhereAndWhy)
{
    // Stored before the limit starts, to have a real file beside the picture held in memory.
    const QString red = save(Qt::red);
    std::optional<LocalImagesManager::KeptImage> kept;
    {
        FileSizeLimit full(20);
        ASSERT_TRUE(full.isActive());
        kept = manager.keepImage(Image(solidImage(Qt::green, 64, 64)));
    }
    ASSERT_TRUE(kept.has_value());
    ASSERT_TRUE(kept->notStored.has_value());
    EXPECT_EQ(kept->notStored->folder, QDir::toNativeSeparators(folder));
    EXPECT_TRUE(kept->notStored->reason.contains(kept->fileName)) << kept->notStored->reason.toStdString();
    EXPECT_EQ(everythingUnder(folder), QStringList{red}) << "no part of it on disk";

    // Read back like a file, alone and in order among files, until it is deleted.
    const auto back = manager.retrieveImage(kept->fileName);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->bitmap().pixelColor(0, 0), QColor(Qt::green));
    // The held picture is asked for first, so an answer that put files before held pictures would
    // fail.
    const QList<Image> both = manager.retrieveImages({kept->fileName, red});
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].bitmap().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(both[1].bitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(manager.deleteImages({kept->fileName}));
    EXPECT_FALSE(manager.retrieveImage(kept->fileName).has_value());

    // With room, it is a file like any other.
    const auto stored = manager.keepImage(Image(solidImage(Qt::blue)));
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->notStored.has_value());
    EXPECT_TRUE(QFileInfo(folder + "/" + stored->fileName).isFile());
    EXPECT_FALSE(manager.keepImage(Image()).has_value()) << "an image with no PNG form";
}

TEST_F(LocalImagesManagerTest, ReadingSeveralKeepsTheOrderAndSkipsWhatIsMissingOrNoImage)
{
    const QString red = save(Qt::red);
    const QString blue = save(Qt::blue);
    writeStray("broken.png", "not an image");

    // Blue was saved last but is asked for first: the order is that of the request, not of saving.
    // Four names give two images, with no gap left for the other two.
    const QList<Image> images = manager.retrieveImages({blue, "never-written.png", red, "broken.png"});
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0].bitmap().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(images[1].bitmap().pixelColor(0, 0), QColor(Qt::red));

    EXPECT_FALSE(manager.retrieveImage("never-written.png").has_value());
    EXPECT_FALSE(manager.retrieveImage("broken.png").has_value());
    // Shows that the picture was turned down at decoding, not because the file was absent.
    EXPECT_EQ(files->readFile("broken.png"), QByteArray("not an image")) << "the raw bytes are still there";
}

TEST_F(LocalImagesManagerTest, DeletingAllEmptiesTheFolderButNeedsOneToExist)
{
    EXPECT_FALSE(manager.deleteAllImages()) << "nothing was ever saved";
    // Separates the two cases: a missing folder gives false, an empty one true.
    QDir().mkpath(folder);
    EXPECT_TRUE(manager.deleteAllImages()) << "an empty folder";

    save(Qt::red);
    // A hidden file, a file that is no picture and nested folders: all the content goes, while the
    // folder itself stays.
    writeStray(".hidden", "x");
    writeStray("stray.txt", "x");
    QDir().mkpath(folder + "/sub/deeper");
    EXPECT_TRUE(manager.deleteAllImages());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(everythingUnder(folder).isEmpty());
}

TEST_F(LocalImagesManagerTest, DeletingNamedImagesLeavesThoseOfOtherScreens)
{
    const QString mine1 = save(Qt::red);
    const QString mine2 = save(Qt::green);
    const QString theirs = save(Qt::blue);

    // A name with no file behind it does not make the call fail.
    EXPECT_TRUE(manager.deleteImages({mine1, mine2, "already-gone.png"}));
    EXPECT_EQ(everythingUnder(folder), QStringList{theirs});
}

TEST_F(LocalImagesManagerTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    const QByteArray png = Image(solidImage(Qt::red)).pngData();
    // A climb to the parent, a path into a subfolder, the parent itself and no name at all.
    for (const QString& name : {QString("../escaped.png"), QString("a/b.png"), QString(".."), QString("")}) {
        EXPECT_FALSE(files->writeFile(png, name)) << name.toStdString();
        EXPECT_FALSE(files->readFile(name).has_value());
    }
    writeStray("kept.png", png);
    // Followed as paths, the first would lead back to kept.png and the second to the Documents
    // folder around it. Both are passed over, and the call still returns true.
    EXPECT_TRUE(files->deleteFiles({"../ResultImages/kept.png", "../../Documents"}));
    // Listed from one level up, where "../escaped.png" would have landed.
    EXPECT_EQ(everythingUnder(QFileInfo(folder).path()), (QStringList{"ResultImages", "ResultImages/kept.png"}));
}

} // namespace
