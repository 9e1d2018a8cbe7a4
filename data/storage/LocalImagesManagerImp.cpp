/*
 * Encodes result pictures as PNG, stores them under freshly generated names through the use cases,
 * and holds in m_held those whose files could not be written. Reading asks m_held first and the
 * disk second; deleting clears both. m_heldLock guards m_held alone and is released before a use
 * case runs, so slow disk work never blocks another thread's lookup.
 */
#include "data/storage/LocalImagesManagerImp.h"

namespace ornivel {

LocalImagesManagerImp::LocalImagesManagerImp(std::shared_ptr<SaveImageUseCase> saveImageUseCase,
                                             std::shared_ptr<RetrieveImageUseCase> retrieveImageUseCase,
                                             std::shared_ptr<RetrieveImagesUseCase> retrieveImagesUseCase,
                                             std::shared_ptr<RandromIdGenerator> randomIdGenerator,
                                             std::shared_ptr<DeleteAllImagesUseCase> deleteImagesUseCase,
                                             std::shared_ptr<DeleteImagesUseCase> deleteNamedImagesUseCase)
    : saveImageUseCase(std::move(saveImageUseCase)),
      retrieveImageUseCase(std::move(retrieveImageUseCase)),
      retrieveImagesUseCase(std::move(retrieveImagesUseCase)),
      randomIdGenerator(std::move(randomIdGenerator)),
      deleteImagesUseCase(std::move(deleteImagesUseCase)),
      deleteNamedImagesUseCase(std::move(deleteNamedImagesUseCase))
{
}

// The reason for a failed write is dropped here and the picture is not held; a caller that must
// not lose it uses keepImage().
std::optional<QString> LocalImagesManagerImp::saveImage(const Image& image)
{
    const QByteArray png = image.pngData();
    if (png.isEmpty()) return std::nullopt;
    const QString name = randomIdGenerator->generate() + QStringLiteral(".png");
    if (!saveImageUseCase->execute({png, name})) return std::nullopt;
    return name;
}

std::optional<LocalImagesManager::KeptImage> LocalImagesManagerImp::keepImage(const Image& image)
{
    const QByteArray png = image.pngData();
    if (png.isEmpty()) return std::nullopt;
    const QString name = randomIdGenerator->generate() + QStringLiteral(".png");
    // Not const, so that the error can be moved out of it below.
    FileWritten written = saveImageUseCase->execute({png, name});
    if (written) return KeptImage{name, std::nullopt};
    {
        const QMutexLocker locker(&m_heldLock);
        m_held.insert(name, image);
    }
    return KeptImage{name, std::move(written).error()};
}

// Gives a copy made under the lock, so the caller's picture stays valid when another thread
// deletes the entry.
std::optional<Image> LocalImagesManagerImp::heldImage(const QString& fileName) const
{
    const QMutexLocker locker(&m_heldLock);
    const auto found = m_held.constFind(fileName);
    if (found == m_held.constEnd()) return std::nullopt;
    return *found;
}

std::optional<Image> LocalImagesManagerImp::retrieveImage(const QString& fileName)
{
    if (std::optional<Image> held = heldImage(fileName)) return held;
    const std::optional<QByteArray> data = retrieveImageUseCase->execute({fileName});
    if (!data) return std::nullopt;
    Image image = Image::fromData(*data);
    // Bytes that do not decode count as no picture, like a missing file.
    if (image.isNull()) return std::nullopt;
    return image;
}

QList<Image> LocalImagesManagerImp::retrieveImages(const QStringList& fileNames)
{
    // Held pictures take their place among the files, in the order of the names.
    QList<Image> images;
    QStringList onDisk;
    // Reads the names gathered so far in one call and appends their pictures. A failed call adds
    // none, and the pictures already collected stay.
    const auto readOnDisk = [&] {
        if (onDisk.isEmpty()) return;
        for (const QByteArray& data : retrieveImagesUseCase->execute({onDisk}).value_or(QList<QByteArray>())) {
            Image image = Image::fromData(data);
            if (!image.isNull()) images << image;
        }
        onDisk.clear();
    };
    // For a, b, H, c with only H held, a and b are gathered, read when H is reached, then H is
    // added, and c is read after the loop.
    for (const QString& name : fileNames) {
        std::optional<Image> held = heldImage(name);
        if (!held) {
            onDisk << name;
            continue;
        }
        // The files named before the held picture must be added first, or it would come out ahead
        // of them.
        readOnDisk();
        images << *held;
    }
    readOnDisk();
    return images;
}

bool LocalImagesManagerImp::deleteAllImages()
{
    bool heldAny = false;
    {
        const QMutexLocker locker(&m_heldLock);
        // Asked before the clearing, since afterwards the answer would be lost.
        heldAny = !m_held.isEmpty();
        m_held.clear();
    }
    // The file deletion stands first in the condition so that it runs whether or not pictures were
    // held.
    return deleteImagesUseCase->execute(NoParams{}) || heldAny;
}

bool LocalImagesManagerImp::deleteImages(const QStringList& fileNames)
{
    {
        const QMutexLocker locker(&m_heldLock);
        // Removing a name that is not held does nothing, so held pictures and files can be named
        // in one list.
        for (const QString& name : fileNames) m_held.remove(name);
    }
    return deleteNamedImagesUseCase->execute({fileNames});
}

} // namespace ornivel
