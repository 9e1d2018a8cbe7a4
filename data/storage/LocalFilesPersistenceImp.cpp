/*
 * Writes, reads and removes the result-image files inside a single folder, whose path each call
 * works out anew through imagesFolder(). File names are checked to be plain before they are joined
 * to that path, so a name cannot lead out of the folder. A failed write says why, a failed read
 * gives nothing, and the deletions give a bool.
 */
#include "data/storage/LocalFilesPersistenceImp.h"

#include "data/storage/AppDirectories.h"
#include "data/storage/Folder.h"
#include "data/storage/OrnivelFolderImp.h"
#include "platform/core/Diagnostics.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ornivel {

std::optional<QString> LocalFilesPersistenceImp::imagesFolder() const
{
    const auto documents = AppDirectories::documentsDirectory();
    // The subfolder name is a public member that can change after construction, so it is tested at
    // each use.
    if (!documents || !Folder::isPlainName(imagesSubfolderName)) return std::nullopt;
    return *documents + QLatin1Char('/') + imagesSubfolderName;
}

FileWritten LocalFilesPersistenceImp::writeFile(const QByteArray& data, const QString& fileName)
{
    const auto folder = imagesFolder();
    if (!folder) return FileWritten::failure({{}, false, QStringLiteral("There is no folder for result pictures")});
    const QString shownFolder = QDir::toNativeSeparators(*folder);
    if (!Folder::isPlainName(fileName))
        return FileWritten::failure({shownFolder, false, QStringLiteral("\"%1\" is no file name").arg(fileName)});
    const Outcome<> written = AtomicFileWriter::write(*folder + QLatin1Char('/') + fileName, data);
    if (written) return FileWritten::success({});
    Diagnostics::log(QStringLiteral("LocalFilesPersistenceImp.writeFile"), written.error().message);
    return FileWritten::failure(FileNotWritten::in(*folder, data.size(), written.error().message));
}

std::optional<QByteArray> LocalFilesPersistenceImp::readFile(const QString& fileName)
{
    const auto folder = imagesFolder();
    if (!folder || !Folder::isPlainName(fileName)) return std::nullopt;
    // No picture the app keeps is larger; a FIFO or a device in a result's place is not waited on.
    auto read = BoundedFileReader::read(*folder + QLatin1Char('/') + fileName, OrnivelFolderImp::maxImageFileBytes);
    // A missing file, one over the size limit and a read error all look the same to the caller.
    if (!read) return std::nullopt;
    return std::move(read).value();
}

QList<QByteArray> LocalFilesPersistenceImp::readFiles(const QStringList& fileNames)
{
    QList<QByteArray> contents;
    for (const QString& name : fileNames) {
        // An unreadable name leaves no gap: for a, b, c with b missing, c's bytes stand at index
        // 1.
        if (auto data = readFile(name)) contents << *data;
    }
    return contents;
}

bool LocalFilesPersistenceImp::deleteAllFiles()
{
    const auto folder = imagesFolder();
    // A folder that was never made gives false, not an empty success.
    if (!folder || !QFileInfo(*folder).isDir()) return false;
    bool allRemoved = true;
    // Hidden and System bring in dot files and broken links, which a plain listing leaves out;
    // NoDotAndDotDot keeps the folder itself and its parent out of the removal.
    const QFileInfoList items = QDir(*folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        // A link is removed itself, never what it points to.
        allRemoved = Folder::removeEntry(item.filePath()) && allRemoved;
    }
    return allRemoved;
}

bool LocalFilesPersistenceImp::deleteFiles(const QStringList& fileNames)
{
    const auto folder = imagesFolder();
    if (!folder) return false;
    bool allGone = true;
    for (const QString& name : fileNames) {
        if (!Folder::isPlainName(name)) continue; // names no file of ours can have
        const QString path = *folder + QLatin1Char('/') + name;
        // isFile() looks through a link, so a link to nothing is caught only by isSymLink(). A
        // name with no file is passed over and leaves the result true.
        if (QFileInfo(path).isFile() || QFileInfo(path).isSymLink()) allGone = QFile::remove(path) && allGone;
    }
    return allGone;
}

} // namespace ornivel
