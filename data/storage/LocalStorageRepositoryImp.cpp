/*
 * Splits the repository's work two ways. The three catalogue reads call static loaders on the
 * stored types, so they use no state of this object. The favourites and the files go to the shared
 * data source, with arguments and results passed through unchanged. Nothing is cached, logged or
 * retried at this level, so a false or an empty optional reaches the caller just as the data
 * source gave it.
 */
#include "data/storage/LocalStorageRepositoryImp.h"

#include "data/storage/StoredInspiration.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"

namespace ornivel {

// The pointer must not be null: the forwarding methods dereference it without a check.
LocalStorageRepositoryImp::LocalStorageRepositoryImp(std::shared_ptr<LocalDataSource> localDataSource)
    : localDataSource(std::move(localDataSource))
{
}

// Giving the constructor another data source does not change what this returns, since the loader
// is static.
QList<Style> LocalStorageRepositoryImp::getStoredStyles()
{
    return StoredStyle::loadAll();
}

QList<Inspiration> LocalStorageRepositoryImp::getStoredInspirations()
{
    return StoredInspiration::loadAll();
}

QList<SampleAsset> LocalStorageRepositoryImp::getStoredSampleAssets()
{
    return StoredSampleAssets::loadAll();
}

QList<Model> LocalStorageRepositoryImp::getFavouriteModels(const QString& featureType)
{
    return localDataSource->getFavouriteModels(featureType);
}

QList<Style> LocalStorageRepositoryImp::getFavouriteStyles(const QString& featureType)
{
    return localDataSource->getFavouriteStyles(featureType);
}

bool LocalStorageRepositoryImp::saveFavouriteModel(const Model& model, const QString& featureType)
{
    return localDataSource->saveFavouriteModel(model, featureType);
}

bool LocalStorageRepositoryImp::saveFavouriteStyle(const Style& style, const QString& featureType)
{
    return localDataSource->saveFavouriteStyle(style, featureType);
}

bool LocalStorageRepositoryImp::removeFavouriteModel(const Model& model, const QString& featureType)
{
    return localDataSource->removeFavouriteModel(model, featureType);
}

bool LocalStorageRepositoryImp::removeFavouriteStyle(const Style& style, const QString& featureType)
{
    return localDataSource->removeFavouriteStyle(style, featureType);
}

FileWritten LocalStorageRepositoryImp::writeFile(const QByteArray& data, const QString& fileName)
{
    return localDataSource->writeFile(data, fileName);
}

std::optional<QByteArray> LocalStorageRepositoryImp::readFile(const QString& fileName)
{
    return localDataSource->readFile(fileName);
}

// Whether a name that cannot be read still takes a place in the list is up to the data source;
// nothing is padded or reordered here.
QList<QByteArray> LocalStorageRepositoryImp::readFiles(const QStringList& fileNames)
{
    return localDataSource->readFiles(fileNames);
}

bool LocalStorageRepositoryImp::deleteAllFiles()
{
    return localDataSource->deleteAllFiles();
}

bool LocalStorageRepositoryImp::deleteFiles(const QStringList& fileNames)
{
    return localDataSource->deleteFiles(fileNames);
}

} // namespace ornivel
