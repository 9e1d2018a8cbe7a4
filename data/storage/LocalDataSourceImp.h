/*
 * Declares the one object that offers both halves of LocalDataSource, the favourites kept in the
 * database and the result-image files, by holding one source for each. It has no state beyond the
 * two shared pointers.
 */
#pragma once

#include "data/storage/DatabasePersistenceProtocol.h"
#include "data/storage/LocalDataSource.h"
#include "data/storage/LocalFilesPersistenceProtocol.h"

#include <memory>

namespace ornivel {

// Passes every call on unchanged: favourites to the database source, files to the file persistence.
class LocalDataSourceImp : public LocalDataSource {
public:
    LocalDataSourceImp(std::shared_ptr<DatabasePersistenceProtocol> databaseDataSource,
                       std::shared_ptr<LocalFilesPersistenceProtocol> localFilesPersistence);

    QList<Model> getFavouriteModels(const QString& featureType) override;
    QList<Style> getFavouriteStyles(const QString& featureType) override;
    bool saveFavouriteModel(const Model& model, const QString& featureType) override;
    bool saveFavouriteStyle(const Style& style, const QString& featureType) override;
    bool removeFavouriteModel(const Model& model, const QString& featureType) override;
    bool removeFavouriteStyle(const Style& style, const QString& featureType) override;

    FileWritten writeFile(const QByteArray& data, const QString& fileName) override;
    std::optional<QByteArray> readFile(const QString& fileName) override;
    QList<QByteArray> readFiles(const QStringList& fileNames) override;
    bool deleteAllFiles() override;
    bool deleteFiles(const QStringList& fileNames) override;

    // Shared ownership keeps both sources alive at least as long as this object. As const members
    // they cannot be exchanged after construction, which also rules out assigning one
    // LocalDataSourceImp to another.
    const std::shared_ptr<DatabasePersistenceProtocol> databaseDataSource;
    const std::shared_ptr<LocalFilesPersistenceProtocol> localFilesPersistence;
};

} // namespace ornivel
