// What a run ended by force leaves behind goes at the next start, and nothing else does.
#include "data/storage/LeftoverFiles.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "platform/archive/ZipArchive.h"
#include "tests/support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ornivel;

namespace {

const QString kId = QStringLiteral("0F8C3A52-7D41-4E2B-9A6C-1B2D3E4F5A6B");
const QString kOtherId = QStringLiteral("6B5A4F3E-2D1B-4C6A-9B2E-4D7152A3C8F0");

// The archive a batch of that id uploads, named as the writers name it.
QString uploadArchive(const QString& id)
{
    return OrnivelImageZipperImp::archiveFileName(ServiceRepositoryImp::uploadArchiveName(id));
}

// A name the zip writer gives the archive while it is being written: made as the writer makes it.
QString partialOf(const QString& archivePath)
{
    QDir().mkpath(QFileInfo(archivePath).path());
    QTemporaryFile partial(ZipArchive::partialPathTemplate(archivePath));
    return partial.open() ? partial.fileName() : QString();
}

void write(const QString& path, const QDateTime& modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("bytes");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

void setFolderTime(const QString& path, const QDateTime& modified)
{
    // Qt opens no folder as a file; the system call sets its time.
    const timespec when{time_t(modified.toSecsSinceEpoch()), 0};
    const timespec times[2] = {when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

} // namespace

TEST(LeftoverFiles, TheAppsOwnWorkingFilesGoAndEverythingElseStays)
{
    test::TempDir home;
    const LeftoverFiles::Folders folders{home.path("config/ornivel"), home.path("data/ornivel"), home.path("cache/ornivel"),
                                         home.path("Pictures")};
    const QDateTime start = QDateTime::currentDateTime();
    const QDateTime before = start.addSecs(-600);
    const QDateTime during = start.addSecs(5);
    const QString data = folders.data;

    const QString archive = data + "/Documents/" + uploadArchive(kId);
    const QStringList leftovers = {
        folders.config + "/.atomic-00c0ffee12345678.part",
        data + "/Documents/ResultImages/.atomic-1111222233334444.part",
        folders.cache + "/images/ab/.atomic-abcdefabcdef0123.part",
        data + "/Documents/ResultImages/" + kId + ".png",
        data + "/Documents/ResultImages/" + kId.toLower() + ".png",
        archive,
        partialOf(data + "/Documents/" + uploadArchive(kOtherId)),
        data + "/Library/Downloads/" + kId + ".zip",
        data + "/Library/UpscaleResults/" + kId + "/" + kId + "_1.png",
        data + "/Library/" + kId + "/" + kId + "_1.jpg",
        // A batch cut short while its pictures were written: removing the working file inside
        // renews the folder's time, and the folder goes all the same.
        data + "/Library/" + kOtherId + "/" + kOtherId + "_1.jpg",
        data + "/Library/" + kOtherId + "/.atomic-0123456789abcdef.part",
        // Saves to the app's albums cut short.
        folders.pictures + "/Ornivel/.atomic-00c0ffee12345678.part",
        folders.pictures + "/Ornivel_Trips/.atomic-00c0ffee87654321.part",
    };
    const QStringList kept = {
        folders.config + "/defaults.json",
        folders.config + "/.atomic-notours.part",
        folders.config + "/atomic-00c0ffee12345678.part",
        data + "/ornivel.sqlite",
        data + "/Documents/ResultImages/holiday.png",
        data + "/Documents/ResultImages/" + kId + ".jpg",
        data + "/Documents/notes.zip",
        data + "/Documents/" + kId + ".zip",
        data + "/Documents/" + kId + "_archive.zip.bak",
        data + "/Documents/notes.zip.Ab12Cd.part",
        data + "/Library/Downloads/photos.zip",
        data + "/Library/UpscaleResults/keep/" + kId + ".png",
        folders.pictures + "/Ornivel/" + kId + ".png",
        folders.pictures + "/Ornivel/IMG_20240101_120000.png",
        folders.pictures + "/Holiday/.atomic-00c0ffee12345678.part",
        folders.pictures + "/.atomic-00c0ffee12345678.part",
    };
    ASSERT_FALSE(leftovers.contains(QString())) << "the zip writer's working name could not be made";
    for (const QString& path : leftovers + kept) write(path, before);
    const QStringList batchFolders = {data + "/Library/UpscaleResults/" + kId, data + "/Library/" + kId, data + "/Library/" + kOtherId};
    for (const QString& folder : batchFolders) setFolderTime(folder, before);
    // Written while this run goes on: not a leftover.
    const QString fresh = data + "/Documents/ResultImages/" + QString(kId).replace(u'0', u'1') + ".png";
    const QString freshPart = folders.config + "/.atomic-ffffffffffffffff.part";
    write(fresh, during);
    write(freshPart, during);
    // A link named like a batch folder, to a folder of the user's: the link goes, never what it points to.
    const QString usersFolder = home.path("Pictures/mine");
    write(usersFolder + "/photo.png", before);
    const QString link = data + "/Library/UpscaleResults/" + QString(kId).replace(u'F', u'E');
    ASSERT_TRUE(QFile::link(usersFolder, link));

    const QStringList removed = LeftoverFiles::remove(folders, start);

    for (const QString& path : leftovers + batchFolders) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : kept + QStringList{fresh, freshPart, usersFolder + "/photo.png"})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "a folder link is nothing the app made";
    for (const QString& path : removed)
        EXPECT_TRUE(leftovers.contains(path) || batchFolders.contains(path)) << "reported but not a leftover: " << path.toStdString();

    // A second start finds nothing more to do.
    EXPECT_TRUE(LeftoverFiles::remove(folders, start).isEmpty());
}

TEST(LeftoverFiles, AListedFolderThatIsALinkIsNotLookedIn)
{
    const char* listed[] = {"data/ornivel/Documents", "data/ornivel/Documents/ResultImages", "data/ornivel/Library",
                            "data/ornivel/Library/Downloads", "data/ornivel/Library/UpscaleResults", "Pictures/Ornivel"};
    for (const char* folder : listed) {
        SCOPED_TRACE(folder);
        test::TempDir home;
        const LeftoverFiles::Folders folders{home.path("config/ornivel"), home.path("data/ornivel"), home.path("cache/ornivel"),
                                             home.path("Pictures")};
        const QDateTime start = QDateTime::currentDateTime();
        // The user's own folder, holding what would be leftovers in any of the listed folders.
        const QString target = home.path("elsewhere");
        const QStringList targets = {
            target + "/" + kId + ".png",
            target + "/" + kId + ".zip",
            target + "/" + uploadArchive(kId),
            partialOf(target + "/" + uploadArchive(kOtherId)),
            target + "/" + kId + "/picture.png",
            target + "/.atomic-00c0ffee12345678.part",
        };
        for (const QString& path : targets) write(path, start.addSecs(-600));
        setFolderTime(target + "/" + kId, start.addSecs(-600));
        const QString link = home.path(folder);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
        ASSERT_TRUE(QFile::link(target, link));

        LeftoverFiles::remove(folders, start);

        for (const QString& path : targets) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}
