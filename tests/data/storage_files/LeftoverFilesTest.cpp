// What a run ended by force leaves behind goes at the next start, and nothing else does.
#include "data/storage/LeftoverFiles.h"
#include "tests/support/TempDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace ornivel;

namespace {

const QString kId = QStringLiteral("0F8C3A52-7D41-4E2B-9A6C-1B2D3E4F5A6B");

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
    const LeftoverFiles::Folders folders{home.path("config/ornivel"), home.path("data/ornivel"), home.path("cache/ornivel")};
    const QDateTime start = QDateTime::currentDateTime();
    const QDateTime before = start.addSecs(-600);
    const QDateTime during = start.addSecs(5);
    const QString data = folders.data;

    const QStringList leftovers = {
        folders.config + "/.atomic-00c0ffee12345678.part",
        data + "/Documents/ResultImages/.atomic-1111222233334444.part",
        folders.cache + "/images/ab/.atomic-abcdefabcdef0123.part",
        data + "/Documents/ResultImages/" + kId + ".png",
        data + "/Documents/ResultImages/" + kId.toLower() + ".png",
        data + "/Documents/" + kId + ".zip",
        data + "/Library/Downloads/" + kId + ".zip",
        data + "/Library/UpscaleResults/" + kId + "/" + kId + "_1.png",
        data + "/Library/" + kId + "/" + kId + "_1.jpg",
    };
    const QStringList kept = {
        folders.config + "/defaults.json",
        folders.config + "/.atomic-notours.part",
        folders.config + "/atomic-00c0ffee12345678.part",
        data + "/ornivel.sqlite",
        data + "/Documents/ResultImages/holiday.png",
        data + "/Documents/ResultImages/" + kId + ".jpg",
        data + "/Documents/notes.zip",
        data + "/Library/Downloads/photos.zip",
        data + "/Library/UpscaleResults/keep/" + kId + ".png",
        home.path("Pictures/Ornivel/") + kId + ".png",
        home.path("Pictures/Ornivel/.atomic-00c0ffee12345678.part"),
    };
    for (const QString& path : leftovers + kept) write(path, before);
    for (const QString& folder : {data + "/Library/UpscaleResults/" + kId, data + "/Library/" + kId}) setFolderTime(folder, before);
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

    for (const QString& path : leftovers) EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& folder : {data + "/Library/UpscaleResults/" + kId, data + "/Library/" + kId})
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    for (const QString& path : kept + QStringList{fresh, freshPart, usersFolder + "/photo.png"})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "a folder link is nothing the app made";
    EXPECT_EQ(removed.size(), 9) << removed.join(u'\n').toStdString();

    // A second start finds nothing more to do.
    EXPECT_TRUE(LeftoverFiles::remove(folders, start).isEmpty());
}
