#include "data/storage/OrnivelFolderImp.h"

#include "data/storage/AppDirectories.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/PictureMemory.h"
#include "platform/files/AtomicFileWriter.h"

#include <QFileInfo>

namespace ornivel {

namespace {
std::optional<Folder> libraryFolder()
{
    const auto path = AppDirectories::libraryDirectory();
    if (!path) return std::nullopt;
    return Folder(*path);
}
} // namespace

OrnivelFolderImp::OrnivelFolderImp() : m_folder(libraryFolder()) {}

OrnivelFolderImp::OrnivelFolderImp(std::optional<Folder> folder) : m_folder(std::move(folder)) {}

FilesWritten OrnivelFolderImp::createFolderAndFiles(const QString& folderName, const QList<Image>& images)
{
    return writeBatch(folderName, images.size(), [&images](qsizetype i) { return images[i]; });
}

FilesWritten OrnivelFolderImp::createFolderAndFiles(const QString& folderName, const QStringList& pictureFiles)
{
    // Decoded one after another into the same memory, given back once the batch is written: the
    // zip step runs on a worker thread, whose arena would keep each picture's block.
    PictureMemory memory;
    return writeBatch(folderName, pictureFiles.size(), [&](qsizetype i) { return Image::fromFile(pictureFiles[i], memory); });
}

FilesWritten OrnivelFolderImp::writeBatch(const QString& folderName, qsizetype count, const std::function<Image(qsizetype)>& picture)
{
    if (!m_folder) return FilesWritten::failure({{}, false, QStringLiteral("There is no app folder")});
    const bool fresh = !m_folder->subfolder(folderName);
    const std::optional<Folder> batch = m_folder->createSubfolder(folderName);
    if (!batch)
        return FilesWritten::failure(FileNotWritten::in(m_folder->path() + QLatin1Char('/') + folderName, 1,
                                                        QStringLiteral("its folder could not be made")));
    QStringList created;
    for (qsizetype i = 0; i < count; ++i) {
        // An image without a JPEG encoding gets no file; the rest of the batch goes on.
        const QByteArray jpeg = picture(i).jpegData(jpegQuality);
        if (jpeg.isEmpty()) continue;
        const QString path = batch->path() + QLatin1Char('/') + QStringLiteral("%1_%2.jpg").arg(folderName).arg(i + 1);
        const bool existed = QFileInfo::exists(path);
        const Outcome<> written = AtomicFileWriter::write(path, jpeg);
        if (!written) {
            // What this call made goes again; a file that was there stays as it was.
            Diagnostics::log(QStringLiteral("Folder.createFile"), written.error().message);
            if (fresh) Folder::removeEntry(batch->path());
            else for (const QString& made : created) Folder::removeEntry(made);
            return FilesWritten::failure(FileNotWritten::in(batch->path(), jpeg.size(), written.error().message));
        }
        if (!existed) created << path;
    }
    QList<QUrl> urls;
    for (const QString& path : batch->files()) urls << QUrl::fromLocalFile(path);
    return FilesWritten::success(urls);
}

QList<Image> OrnivelFolderImp::getImages(const QString& firstFolder, const QString& secondFolder)
{
    if (!m_folder) return {};
    const std::optional<Folder> first = m_folder->subfolder(firstFolder);
    const std::optional<Folder> second = first ? first->subfolder(secondFolder) : std::nullopt;
    if (!second) return {};
    QList<Image> images;
    for (const QString& path : second->files()) {
        // No picture the app keeps is this large; reading one whole could take all the memory.
        if (QFileInfo(path).size() > maxImageFileBytes) {
            Diagnostics::log(QStringLiteral("getImages(firstFolder:secondFolder:)"),
                             QStringLiteral("%1 is larger than %2 bytes, not read").arg(path).arg(maxImageFileBytes));
            continue;
        }
        // Decoded once, mapped rather than read, and upright already (every orientation applied).
        const Image upright = Image::fromFile(path);
        if (!upright.isNull()) images << upright;
    }
    return images;
}

} // namespace ornivel
