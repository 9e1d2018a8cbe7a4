/*
 * Turns a batch of pictures into a zip for upload, and the zip of a reply back into pictures. The
 * work sits in Steps, a copy of the shared use cases, so the closures from packing() and reading()
 * run without the object; only keepUpload() and removeUploadFiles() change the upload it
 * remembers. Reply bytes go through read(), which stores them, then unpack(), which reads the
 * pictures from the unpacked folder. When either cannot write to disk, hold() builds the pictures
 * in memory. zipImages() and unzipResultantImages() run the same closures at once on the calling
 * thread.
 */
#include "data/storage/BatchUpscaleFiles.h"

#include "platform/core/PictureMemory.h"

#include "data/storage/AppDirectories.h"
#include "data/storage/Folder.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/TransientFolder.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ornivel {

namespace {

// An entry may be a folder as well as a file, since pack() lists the folder of the pictures ahead
// of the archive.
void removePaths(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) Folder::removeEntry(url.toLocalFile());
}

} // namespace

BatchUpscaleFiles::BatchUpscaleFiles(std::shared_ptr<GenerateUUIDUsecase> generateUUID,
                                     std::shared_ptr<CreateFolderAndFileUsecase> createFileUsecase,
                                     std::shared_ptr<ImageZipUsecase> zipFileUsecase,
                                     std::shared_ptr<CreateSubFolderAndFileUsecase> createSubFolderAndFile,
                                     std::shared_ptr<CreateNestedSubfolderUsecase> createNestedFolderUsecase,
                                     std::shared_ptr<ImageUnzipUsecase> unzipFileUsecase,
                                     std::shared_ptr<GetImagesUsecase> getImagesUsecase)
    : generateUUID(std::move(generateUUID)),
      createFileUsecase(std::move(createFileUsecase)),
      zipFileUsecase(std::move(zipFileUsecase)),
      createSubFolderAndFile(std::move(createSubFolderAndFile)),
      createNestedFolderUsecase(std::move(createNestedFolderUsecase)),
      unzipFileUsecase(std::move(unzipFileUsecase)),
      getImagesUsecase(std::move(getImagesUsecase))
{
}

// The copied shared pointers keep the use cases alive even when the BatchUpscaleFiles is destroyed
// before a closure runs. The members are filled by position in steps(), so their order must match
// the braces there.
struct BatchUpscaleFiles::Steps {
    std::shared_ptr<GenerateUUIDUsecase> generateUUID;
    std::shared_ptr<CreateFolderAndFileUsecase> createFileUsecase;
    std::shared_ptr<ImageZipUsecase> zipFileUsecase;
    std::shared_ptr<CreateSubFolderAndFileUsecase> createSubFolderAndFile;
    std::shared_ptr<CreateNestedSubfolderUsecase> createNestedFolderUsecase;
    std::shared_ptr<ImageUnzipUsecase> unzipFileUsecase;
    std::shared_ptr<GetImagesUsecase> getImagesUsecase;

    // Replaces the folderName of the input by a new id, which names both the folder and the
    // archive. A failed zip still returns the folder in workingFiles, so that whoever keeps the
    // upload can remove it.
    Upload pack(CreateFolderAndFileInput input) const
    {
        Upload upload;
        input.folderName = generateUUID->execute(NoParams{});
        const QString id = input.folderName;
        const FilesWritten written = createFileUsecase->execute(input);
        if (!written) {
            // No list of files came back, so the count is taken from the input: 3 images and 2
            // picture files give 5.
            upload.pictures = int(input.images.size() + input.pictureFiles.size());
            upload.notWritten = written.error();
            return upload;
        }
        const QList<QUrl>& files = written.value();
        upload.pictures = int(files.size());
        // The files of one batch share a folder, so the parent of the first stands for them all:
        // x/x_1.jpg gives x.
        if (!files.isEmpty()) upload.workingFiles << QUrl::fromLocalFile(QFileInfo(files.front().toLocalFile()).path());
        // With nothing to zip, archive and notWritten both stay unset, which tells this case from
        // a failed write.
        if (files.isEmpty()) return upload;
        const Result<QUrl, FileNotWritten> archive = zipFileUsecase->execute({files, id, QString()});
        if (archive) upload.archive = archive.value();
        else upload.notWritten = archive.error();
        if (upload.archive) upload.workingFiles << *upload.archive;
        return upload;
    }

    // The use case keeps an existing file as it is, so the id has to be new or the data would not
    // reach the disk. Empty data is allowed: replyFile() uses it to make an empty file.
    std::optional<QUrl> store(const QString& id, QByteArray data) const
    {
        const std::optional<QUrl> stored = createSubFolderAndFile->execute({id + QStringLiteral(".zip"), QStringLiteral("Downloads"), std::move(data)});
        if (!stored)
            Diagnostics::log(QStringLiteral("unzipResultantImages(zipData:completion:)"), QStringLiteral("zip file path not found"));
        return stored;
    }

    Unpacked read(QByteArray& zipData) const
    {
        // The bytes go once they are on disk; from here on the reply is its files.
        QByteArray data = std::exchange(zipData, QByteArray());
        // store() gets a copy that shares the same bytes, so data is still whole for hold() if
        // this fails. After a success it is emptied before the pictures are decoded.
        const std::optional<QUrl> stored = store(generateUUID->execute(NoParams{}), data);
        if (stored) {
            data = QByteArray();
            return unpack(*stored);
        }
        // Paid for and whole: held in memory, never lost to a full disk.
        const QString downloads = AppDirectories::libraryDirectory().value_or(QString()) + QStringLiteral("/Downloads");
        // The size is taken here, before the bytes are moved into hold().
        FileNotWritten notStored = FileNotWritten::in(downloads, data.size(), QStringLiteral("the reply could not be written there"));
        return hold(std::move(data), notStored);
    }

    // Unpacks Downloads/{id2}.zip into UpscaleResults/{id2} and removes the archive.
    Unpacked unpack(const QUrl& stored) const
    {
        using R = Result<QList<UpscaledPicture>, OrnivelError>;
        const QString id = QFileInfo(stored.toLocalFile()).completeBaseName();
        const std::optional<QUrl> folder = createNestedFolderUsecase->execute({QStringLiteral("UpscaleResults"), id});
        // Downloads and UpscaleResults are siblings, so the path goes up one folder to name the
        // intended place; holdStored() cleans Downloads/../UpscaleResults to UpscaleResults for
        // the message.
        if (!folder) return holdStored(stored, QFileInfo(stored.toLocalFile()).path() + QStringLiteral("/../UpscaleResults"));
        // The pictures read below share this, so the unpacked folder lasts as long as the last of
        // them.
        const auto results = std::make_shared<const TransientFolder>(folder->toLocalFile());
        const std::optional<bool> unpacked = unzipFileUsecase->execute({stored, *folder, true, std::nullopt});
        // A reply that does not unpack whole is a failed batch, never a shorter list of results,
        // unless it is whole and only its pictures could not be written (a full disk).
        if (!unpacked.value_or(false)) return holdStored(stored, folder->toLocalFile());
        // Until the unpacking has succeeded, the archive is the source that holdStored() reads
        // from, so it must not go earlier.
        removePaths({stored});
        QList<UpscaledPicture> pictures;
        PictureMemory memory; // each picture decoded whole for its thumbnail, one after another
        for (const QString& path : Folder(folder->toLocalFile()).files()) {
            // No picture the app keeps is this large; reading one whole could take all the memory.
            if (QFileInfo(path).size() > OrnivelFolderImp::maxImageFileBytes) {
                Diagnostics::log(QStringLiteral("unzipResultantImages(zipData:completion:)"),
                                 QStringLiteral("%1 is larger than %2 bytes, not read").arg(path).arg(OrnivelFolderImp::maxImageFileBytes));
                continue;
            }
            // A file that yields no picture is passed over without failing the batch, so a success
            // can hold an empty list.
            if (std::optional<UpscaledPicture> picture = UpscaledPicture::read(path, results, &memory)) pictures << *picture;
        }
        return R::success(std::move(pictures));
    }

    // The reply's archive on disk, whose pictures could not be unpacked into folder: read into
    // memory and held there when it is whole; the archive goes either way.
    Unpacked holdStored(const QUrl& stored, const QString& folder) const
    {
        QFile file(stored.toLocalFile());
        QByteArray zipData;
        // The size is tested first because readAll() takes the whole file into memory. Above the
        // limit, or when the file does not open, zipData stays empty.
        if (file.size() <= ZipArchive::defaultMaxUnpackedBytes && file.open(QIODevice::ReadOnly)) zipData = file.readAll();
        file.close();
        removePaths({stored});
        // The size given is that of the bytes read, so it is 0 when the archive was not loaded.
        FileNotWritten notStored = FileNotWritten::in(QDir::cleanPath(folder), qint64(zipData.size()),
                                                      QStringLiteral("its pictures could not be unpacked there"));
        return hold(std::move(zipData), notStored);
    }

    // A reply's pictures held in memory, unpacked under the same rules as on disk.
    static Unpacked hold(QByteArray zipData, const FileNotWritten& notStored)
    {
        using R = Result<QList<UpscaledPicture>, OrnivelError>;
        const QString function = QStringLiteral("unzipResultantImages(zipData:completion:)");
        Result<QList<ZipArchive::Entry>> entries = ZipArchive::read(zipData, ZipArchive::ExtractOptions{});
        // The packed bytes are not needed once the entries are out; letting go of them here lowers
        // the memory in use while pictures are decoded.
        zipData = QByteArray();
        if (!entries) {
            Diagnostics::log(function, entries.error().message);
            return R::failure(OrnivelError::ResponseError());
        }
        Diagnostics::log(function, QStringLiteral("the pictures are held in memory: %1").arg(notStored.reason));
        // The pictures a folder it unpacked to would list: its own visible files, in its order.
        QList<ZipArchive::Entry>& held = entries.value();
        // A slash means the entry lies in a subfolder, a leading dot that it is hidden: of a.jpg,
        // .b.jpg and sub/c.jpg only a.jpg remains.
        held.removeIf([](const ZipArchive::Entry& entry) { return entry.path.contains(QLatin1Char('/')) || entry.path.startsWith(QLatin1Char('.')); });
        std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return Folder::naturalLess(a.path, b.path); });
        QList<UpscaledPicture> pictures;
        PictureMemory memory;
        for (ZipArchive::Entry& entry : held) {
            if (entry.bytes.size() > OrnivelFolderImp::maxImageFileBytes) {
                Diagnostics::log(function, QStringLiteral("%1 is larger than %2 bytes, not read").arg(entry.path).arg(OrnivelFolderImp::maxImageFileBytes));
                continue;
            }
            // The exchange empties each entry as its picture is made, so the list does not keep
            // hold of bytes already handed over.
            if (std::optional<UpscaledPicture> picture = UpscaledPicture::hold(std::exchange(entry.bytes, QByteArray()), entry.path, notStored, &memory))
                pictures << *picture;
        }
        return R::success(std::move(pictures));
    }
};

// The use cases are public members and can be replaced; a closure goes on with those that were set
// when it was made.
BatchUpscaleFiles::Steps BatchUpscaleFiles::steps() const
{
    return {generateUUID, createFileUsecase, zipFileUsecase, createSubFolderAndFile, createNestedFolderUsecase,
            unzipFileUsecase, getImagesUsecase};
}

std::function<BatchUpscaleFiles::Upload()> BatchUpscaleFiles::packing(QStringList pictureFiles) const
{
    // The empty folderName is filled in by pack(). Files go in the third field, while the overload
    // for images uses the second.
    return [steps = steps(), pictureFiles = std::move(pictureFiles)] { return steps.pack({QString(), {}, pictureFiles}); };
}

std::function<BatchUpscaleFiles::Upload()> BatchUpscaleFiles::packing(QList<Image> images) const
{
    return [steps = steps(), images = std::move(images)] { return steps.pack({QString(), images, {}}); };
}

std::function<BatchUpscaleFiles::Unpacked()> BatchUpscaleFiles::reading(QByteArray zipData) const
{
    // The lambda is mutable because read() empties the captured bytes, so each closure is good for
    // one run.
    return [steps = steps(), zipData = std::move(zipData)]() mutable { return steps.read(zipData); };
}

std::function<BatchUpscaleFiles::Unpacked()> BatchUpscaleFiles::reading(QUrl storedReply) const
{
    // This closure also serves a single run: unpack() removes the stored archive whether or not
    // its pictures could be unpacked.
    return [steps = steps(), storedReply = std::move(storedReply)] { return steps.unpack(storedReply); };
}

std::function<BatchUpscaleFiles::Unpacked()> BatchUpscaleFiles::reading(QByteArray zipData, FileNotWritten notStored) const
{
    // No Steps are captured, since hold() is static and needs none of the use cases.
    return [zipData = std::move(zipData), notStored = std::move(notStored)]() mutable {
        return Steps::hold(std::exchange(zipData, QByteArray()), notStored);
    };
}

std::optional<QUrl> BatchUpscaleFiles::replyFile() const
{
    return steps().store(generateUUID->execute(NoParams{}), QByteArray());
}

void BatchUpscaleFiles::keepUpload(const Upload& upload)
{
    // The earlier files must go before the list is overwritten, or nothing would remember them.
    // Keeping the same upload twice would therefore delete the files it names.
    removeUploadFiles();
    m_uploadFiles = upload.workingFiles;
    m_uploadArchive = upload.archive;
}

std::optional<QUrl> BatchUpscaleFiles::zipImages(const QList<Image>& images)
{
    const Upload upload = packing(images)();
    // An upload without an archive is kept too, so that the folder left by a failed zip is removed
    // later.
    keepUpload(upload);
    return upload.archive;
}

void BatchUpscaleFiles::removeUploadFiles()
{
    removePaths(m_uploadFiles);
    m_uploadFiles.clear();
    m_uploadArchive.reset();
}

void BatchUpscaleFiles::unzipResultantImages(QByteArray zipData, const UnzipCompletion& completion)
{
    Unpacked result = reading(std::move(zipData))();
    // The upload's files stay for a failed reply, so that the same pictures can be sent again.
    if (result && result->isSuccess()) removeUploadFiles();
    // Runs after the removal, so that a completion which zips a new batch does not lose its files
    // here.
    completion(std::move(result));
}

} // namespace ornivel
