#pragma once

#include "data/storage/LocalFilesPersistenceProtocol.h"

namespace ornivel {

// Files live in the documents directory plus imagesSubfolderName. Writes are atomic: a failed
// write leaves an older file of that name as it was. A name that is not one plain file name is
// refused.
class LocalFilesPersistenceImp : public LocalFilesPersistenceProtocol {
public:
    explicit LocalFilesPersistenceImp(QString imagesSubfolderName = QStringLiteral("ResultImages"))
        : imagesSubfolderName(std::move(imagesSubfolderName)) {}

    FileWritten writeFile(const QByteArray& data, const QString& fileName) override;
    std::optional<QByteArray> readFile(const QString& fileName) override;
    QList<QByteArray> readFiles(const QStringList& fileNames) override;
    bool deleteAllFiles() override;
    bool deleteFiles(const QStringList& fileNames) override;

    // The result-image folder, or none when there is no documents directory. Nothing is created.
    std::optional<QString> imagesFolder() const;

    QString imagesSubfolderName;
};

} // namespace ornivel
