#include "tools/standin/BatchArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <unzip.h>
#include <zip.h>

namespace ornivel::standin {

std::optional<QList<BatchArchive::Entry>> BatchArchive::read(const QByteArray& zip)
{
    // minizip reads files; the archive goes through a private temporary one.
    QTemporaryDir dir;
    if (!dir.isValid()) return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("upload.zip"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(zip) != zip.size()) return std::nullopt;
    }
    unzFile archive = unzOpen64(QFile::encodeName(path).constData());
    if (!archive) return std::nullopt;

    QList<Entry> entries;
    qint64 total = 0;
    bool ok = true;
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info64 info {};
        char name[1024] = {};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
            ok = false;
            break;
        }
        const QString entryName = QString::fromUtf8(name);
        if (entryName.endsWith(QLatin1Char('/'))) continue;
        if (entries.size() >= maxEntries || qint64(info.uncompressed_size) > maxEntryBytes
            || total + qint64(info.uncompressed_size) > maxTotalBytes || unzOpenCurrentFile(archive) != UNZ_OK) {
            ok = false;
            break;
        }
        QByteArray data;
        char buffer[64 * 1024];
        int read = 0;
        while ((read = unzReadCurrentFile(archive, buffer, sizeof(buffer))) > 0) {
            data.append(buffer, read);
            if (data.size() > maxEntryBytes) break;
        }
        // A short read, an oversized entry or a bad checksum spoils the whole archive.
        const bool whole = unzCloseCurrentFile(archive) == UNZ_OK && read == 0
                           && data.size() == qint64(info.uncompressed_size);
        if (!whole) {
            ok = false;
            break;
        }
        total += data.size();
        entries.append(Entry{entryName, data});
    }
    unzClose(archive);
    if (!ok) return std::nullopt;
    return entries;
}

std::optional<QByteArray> BatchArchive::write(const QList<Entry>& entries)
{
    QTemporaryDir dir;
    if (!dir.isValid()) return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("reply.zip"));
    zipFile archive = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!archive) return std::nullopt;
    bool ok = true;
    for (const Entry& entry : entries) {
        zip_fileinfo info {};
        const QByteArray name = entry.name.toUtf8();
        const int large = entry.data.size() >= 0xffffffffLL ? 1 : 0;
        if (zipOpenNewFileInZip64(archive, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  0 /* stored */, 0, large) != ZIP_OK
            || zipWriteInFileInZip(archive, entry.data.constData(), unsigned(entry.data.size())) != ZIP_OK
            || zipCloseFileInZip(archive) != ZIP_OK) {
            ok = false;
            break;
        }
    }
    if (zipClose(archive, nullptr) != ZIP_OK || !ok) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

} // namespace ornivel::standin
