#pragma once

#include "data/records/Model.h"
#include "data/records/Style.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The app's local data below the local-storage repository: the favourites in the database and
// the result-image files.
class LocalDataSource {
public:
    virtual ~LocalDataSource() = default;

    virtual QList<Model> getFavouriteModels(const QString& featureType) = 0;
    virtual QList<Style> getFavouriteStyles(const QString& featureType) = 0;
    virtual bool saveFavouriteModel(const Model& model, const QString& featureType) = 0;
    virtual bool saveFavouriteStyle(const Style& style, const QString& featureType) = 0;
    virtual bool removeFavouriteModel(const Model& model, const QString& featureType) = 0;
    virtual bool removeFavouriteStyle(const Style& style, const QString& featureType) = 0;

    // The result-image files, passed on to the file persistence unchanged.
    virtual bool writeFile(const QByteArray& data, const QString& fileName) = 0;
    virtual std::optional<QByteArray> readFile(const QString& fileName) = 0;
    virtual QList<QByteArray> readFiles(const QStringList& fileNames) = 0;
    virtual bool deleteAllFiles() = 0;
    virtual bool deleteFiles(const QStringList& fileNames) = 0;
};

} // namespace ornivel
