#pragma once

#include "data/network/OrnivelError.h"
#include "data/storage/FileNotWritten.h"
#include "data/storage/CreateFolderAndFileUsecase.h"
#include "data/storage/CreateNestedSubfolderUsecase.h"
#include "data/storage/CreateSubFolderAndFileUsecase.h"
#include "data/storage/GenerateUUIDUsecase.h"
#include "data/storage/GetImagesUsecase.h"
#include "data/storage/ImageUnzipUsecase.h"
#include "data/storage/ImageZipUsecase.h"
#include "data/storage/UpscaledPicture.h"
#include "platform/core/Result.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// The file steps of a batch upscale, over the app-folder use cases: the pictures leave as one
// archive, and the archive that comes back becomes pictures again. The pictures of a reply stay
// the files they are unpacked to, each decoded only at the size it is shown, so a reply of any
// number of pictures opens in the memory of one. The working files of a batch go once its
// results are read (its JPEG folder and both archives), the unpacked folder with the last of its
// pictures.
class BatchUpscaleFiles {
public:
    // A failure: the reply did not unpack whole (ResponseError); otherwise the pictures, possibly
    // none, those a full disk could not take held in memory (UpscaledPicture::notStored). None
    // is kept for a caller that cannot read a reply at all.
    using Unpacked = std::optional<Result<QList<UpscaledPicture>, OrnivelError>>;
    using UnzipCompletion = std::function<void(Unpacked)>;

    // What the zip step made: the archive (none when nothing could be zipped), how many pictures
    // it holds, its working files, and why the pictures could not be written, when they could not
    // (a full disk): then there is no archive.
    struct Upload {
        std::optional<QUrl> archive;
        int pictures = 0;
        QList<QUrl> workingFiles;
        std::optional<FileNotWritten> notWritten;
    };

    BatchUpscaleFiles(std::shared_ptr<GenerateUUIDUsecase> generateUUID,
                      std::shared_ptr<CreateFolderAndFileUsecase> createFileUsecase,
                      std::shared_ptr<ImageZipUsecase> zipFileUsecase,
                      std::shared_ptr<CreateSubFolderAndFileUsecase> createSubFolderAndFile,
                      std::shared_ptr<CreateNestedSubfolderUsecase> createNestedFolderUsecase,
                      std::shared_ptr<ImageUnzipUsecase> unzipFileUsecase,
                      std::shared_ptr<GetImagesUsecase> getImagesUsecase);

    // Writes the pictures as {id}/{id}_{n}.jpg in the Library folder and packs them into
    // Documents/{id}_archive.zip; the archive's URL, or none when nothing could be zipped.
    std::optional<QUrl> zipImages(const QList<Image>& images);

    // The zip step and the unzip step as work for another thread: each holds what it needs and
    // touches nothing of this object. keepUpload() takes the zip step's files in, on the thread
    // of this object; reading a reply leaves the upload's files to removeUploadFiles(). Reading
    // lets go of the reply's bytes once they are stored: hand them over without keeping a copy.
    std::function<Upload()> packing(QStringList pictureFiles) const;
    std::function<Upload()> packing(QList<Image> images) const;
    std::function<Unpacked()> reading(QByteArray zipData) const;
    // The same for a reply already written to its file (replyFile()), which goes once unpacked.
    std::function<Unpacked()> reading(QUrl storedReply) const;
    // The same for a reply that could not be written to its file at all, held in memory: its
    // pictures are held in memory too, each saying why (UpscaledPicture::notStored).
    std::function<Unpacked()> reading(QByteArray zipData, FileNotWritten notStored) const;
    void keepUpload(const Upload& upload);
    // The archive of the last zip step while its files are kept.
    std::optional<QUrl> uploadArchive() const { return m_uploadArchive; }

    // Where a reply is written as it arrives: Library/Downloads/{id2}.zip, made empty, {id2} a new
    // id; none when it cannot be made.
    std::optional<QUrl> replyFile() const;

    // Stores the reply as Library/Downloads/{id2}.zip, unpacks it into Library/UpscaleResults/{id2}
    // and reads the pictures there. Synchronous; the completion runs exactly once.
    void unzipResultantImages(QByteArray zipData, const UnzipCompletion& completion);

    // Removes the files of the last zip step; for a batch whose upload ended without a reply.
    void removeUploadFiles();

    std::shared_ptr<GenerateUUIDUsecase> generateUUID;
    std::shared_ptr<CreateFolderAndFileUsecase> createFileUsecase;
    std::shared_ptr<ImageZipUsecase> zipFileUsecase;
    std::shared_ptr<CreateSubFolderAndFileUsecase> createSubFolderAndFile;
    std::shared_ptr<CreateNestedSubfolderUsecase> createNestedFolderUsecase;
    std::shared_ptr<ImageUnzipUsecase> unzipFileUsecase;
    std::shared_ptr<GetImagesUsecase> getImagesUsecase;

private:
    struct Steps;
    Steps steps() const;

    QList<QUrl> m_uploadFiles;
    std::optional<QUrl> m_uploadArchive; // the JPEG files and the archive of the last zip step
};

} // namespace ornivel
