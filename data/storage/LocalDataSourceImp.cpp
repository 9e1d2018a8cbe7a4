/*
 * Forwards favourites to the database source and result files to the file persistence, with
 * arguments and return values untouched. Nothing is checked, cached or locked here, so what a bad
 * file name or a failed write gives is settled by the object behind.
 */
#include "data/storage/LocalDataSourceImp.h"

namespace ornivel {

// Both pointers are dereferenced by the methods without a test, so neither may be null.
LocalDataSourceImp::LocalDataSourceImp(std::shared_ptr<DatabasePersistenceProtocol> databaseDataSource,
                                       std::shared_ptr<LocalFilesPersistenceProtocol> localFilesPersistence)
    : databaseDataSource(std::move(databaseDataSource)), localFilesPersistence(std::move(localFilesPersistence))
{
}

QList<Model> LocalDataSourceImp::getFavouriteModels(const QString& featureType)
{
    return databaseDataSource->getFavouriteModels(featureType);
}

QList<Style> LocalDataSourceImp::getFavouriteStyles(const QString& featureType)
{
    return databaseDataSource->getFavouriteStyles(featureType);
}

bool LocalDataSourceImp::saveFavouriteModel(const Model& model, const QString& featureType)
{
    return databaseDataSource->saveFavouriteModel(model, featureType);
}

bool LocalDataSourceImp::saveFavouriteStyle(const Style& style, const QString& featureType)
{
    return databaseDataSource->saveFavouriteStyle(style, featureType);
}

bool LocalDataSourceImp::removeFavouriteModel(const Model& model, const QString& featureType)
{
    return databaseDataSource->removeFavouriteModel(model, featureType);
}

bool LocalDataSourceImp::removeFavouriteStyle(const Style& style, const QString& featureType)
{
    return databaseDataSource->removeFavouriteStyle(style, featureType);
}

// The reason for a failed write travels back inside the FileWritten, so it must be returned whole
// and not cut down to a bool.
FileWritten LocalDataSourceImp::writeFile(const QByteArray& data, const QString& fileName)
{
    return localFilesPersistence->writeFile(data, fileName);
}

std::optional<QByteArray> LocalDataSourceImp::readFile(const QString& fileName)
{
    return localFilesPersistence->readFile(fileName);
}

// With LocalFilesPersistenceImp behind it, unreadable files are left out, so the list can be
// shorter than fileNames.
QList<QByteArray> LocalDataSourceImp::readFiles(const QStringList& fileNames)
{
    return localFilesPersistence->readFiles(fileNames);
}

bool LocalDataSourceImp::deleteAllFiles()
{
    return localFilesPersistence->deleteAllFiles();
}

bool LocalDataSourceImp::deleteFiles(const QStringList& fileNames)
{
    return localFilesPersistence->deleteFiles(fileNames);
}

} // namespace ornivel
