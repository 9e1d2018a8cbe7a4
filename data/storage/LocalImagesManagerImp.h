/*
 * Declares the manager that stores result pictures through the use cases it is given and falls
 * back to memory when a file cannot be written. The use cases do the file work; the private map
 * and its lock hold the fallback.
 */
#pragma once

#include "data/storage/DeleteAllImagesUseCase.h"
#include "data/storage/DeleteImagesUseCase.h"
#include "data/storage/LocalImagesManager.h"
#include "data/storage/RandromIdGenerator.h"
#include "data/storage/RetrieveImageUseCase.h"
#include "data/storage/RetrieveImagesUseCase.h"
#include "data/storage/SaveImageUseCase.h"

#include <QHash>
#include <QMutex>

#include <memory>

namespace ornivel {

class LocalImagesManagerImp : public LocalImagesManager {
public:
    LocalImagesManagerImp(std::shared_ptr<SaveImageUseCase> saveImageUseCase,
                          std::shared_ptr<RetrieveImageUseCase> retrieveImageUseCase,
                          std::shared_ptr<RetrieveImagesUseCase> retrieveImagesUseCase,
                          std::shared_ptr<RandromIdGenerator> randomIdGenerator,
                          std::shared_ptr<DeleteAllImagesUseCase> deleteImagesUseCase,
                          std::shared_ptr<DeleteImagesUseCase> deleteNamedImagesUseCase);

    std::optional<QString> saveImage(const Image& image) override;
    std::optional<KeptImage> keepImage(const Image& image) override;
    std::optional<Image> retrieveImage(const QString& fileName) override;
    QList<Image> retrieveImages(const QStringList& fileNames) override;
    bool deleteAllImages() override;
    bool deleteImages(const QStringList& fileNames) override;

    std::shared_ptr<SaveImageUseCase> saveImageUseCase;
    std::shared_ptr<RetrieveImageUseCase> retrieveImageUseCase;
    std::shared_ptr<RetrieveImagesUseCase> retrieveImagesUseCase;
    std::shared_ptr<RandromIdGenerator> randomIdGenerator;
    // This one empties the whole folder; deleteNamedImagesUseCase below removes only the names it
    // is given.
    std::shared_ptr<DeleteAllImagesUseCase> deleteImagesUseCase;
    std::shared_ptr<DeleteImagesUseCase> deleteNamedImagesUseCase;

private:
    // Takes m_heldLock itself. QMutex is not recursive by default, so calling this with the lock
    // already held would deadlock.
    std::optional<Image> heldImage(const QString& fileName) const;

    // The pictures whose files could not be written, by name; results may be read off the main thread.
    mutable QMutex m_heldLock;
    // An entry is added only after its write failed, and stays until deleteImages() names it,
    // deleteAllImages() runs or the manager is destroyed.
    QHash<QString, Image> m_held;
};

} // namespace ornivel
