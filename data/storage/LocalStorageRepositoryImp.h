/*
 * Lets one object serve as catalogue cache, favourites store and file store, since the protocol it
 * implements derives from both store interfaces. Callers can hold it through whichever of these
 * they need.
 */
#pragma once

#include "data/storage/LocalDataSource.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Answers the catalogue reads from the cache directly and passes the favourites and the files on
// to the local data source.
class LocalStorageRepositoryImp : public LocalStorageRepositoryProtocol {
public:
    // Shares ownership, so the data source lives at least as long as this repository.
    explicit LocalStorageRepositoryImp(std::shared_ptr<LocalDataSource> localDataSource);

    QList<Style> getStoredStyles() override;
    QList<Inspiration> getStoredInspirations() override;
    QList<SampleAsset> getStoredSampleAssets() override;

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

    // The pointer is const, so it stays the same from construction on and the repository cannot be
    // assigned to; the data source behind it can still be changed through it.
    const std::shared_ptr<LocalDataSource> localDataSource;
};

} // namespace ornivel
