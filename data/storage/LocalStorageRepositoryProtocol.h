#pragma once

#include "data/records/Inspiration.h"
#include "data/records/Model.h"
#include "data/records/SampleAsset.h"
#include "data/records/Style.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The local-storage repository: the cached catalogues, the favourites and the result-image files.
class LocalStorageRepositoryProtocol {
public:
    virtual ~LocalStorageRepositoryProtocol() = default;

    // The cached catalogues; empty when nothing is cached or the database cannot be read.
    virtual QList<Style> getStoredStyles() = 0;
    virtual QList<Inspiration> getStoredInspirations() = 0;
    virtual QList<SampleAsset> getStoredSampleAssets() = 0;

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
