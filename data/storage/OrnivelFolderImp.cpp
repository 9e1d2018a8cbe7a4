#include "data/storage/OrnivelFolderImp.h"

#include "data/storage/AppDirectories.h"
#include "platform/core/Diagnostics.h"

#include <QFile>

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

QList<QUrl> OrnivelFolderImp::createFolderAndFiles(const QString& folderName, const QList<Image>& images)
{
    if (!m_folder) return {};
    const std::optional<Folder> batch = m_folder->createSubfolder(folderName);
    if (!batch) return {};
    int n = 0;
    for (const Image& image : images) {
        ++n;
        // An image without a JPEG encoding gets no file; the rest of the batch goes on.
        const QByteArray jpeg = image.jpegData(jpegQuality);
        if (jpeg.isEmpty()) continue;
        batch->createFile(QStringLiteral("%1_%2.jpg").arg(folderName).arg(n), jpeg);
    }
    QList<QUrl> urls;
    for (const QString& path : batch->files()) urls << QUrl::fromLocalFile(path);
    return urls;
}

QList<Image> OrnivelFolderImp::getImages(const QString& firstFolder, const QString& secondFolder)
{
    if (!m_folder) return {};
    const std::optional<Folder> first = m_folder->subfolder(firstFolder);
    const std::optional<Folder> second = first ? first->subfolder(secondFolder) : std::nullopt;
    if (!second) return {};
    QList<Image> images;
    for (const QString& path : second->files()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        // No picture the app keeps is this large; reading one whole could take all the memory.
        const QByteArray bytes = file.read(maxImageFileBytes + 1);
        if (bytes.size() > maxImageFileBytes) {
            Diagnostics::log(QStringLiteral("getImages(firstFolder:secondFolder:)"),
                             QStringLiteral("%1 is larger than %2 bytes, not read").arg(path).arg(maxImageFileBytes));
            continue;
        }
        const Image decoded = Image::fromData(bytes);
        const Image upright = Image::fromData(decoded.pngData());
        if (!upright.isNull()) images << upright;
    }
    return images;
}

} // namespace ornivel
