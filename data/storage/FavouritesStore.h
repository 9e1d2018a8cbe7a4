#pragma once

#include "data/records/Model.h"
#include "data/records/Style.h"

#include <QList>
#include <QString>

namespace ornivel {

// The favourite models and styles of each feature (featureType is a FeatureType raw value), as
// every layer of local storage offers them: the database, the local data source and the
// local-storage repository.
class FavouritesStore {
public:
    virtual ~FavouritesStore() = default;

    virtual QList<Model> getFavouriteModels(const QString& featureType) = 0;
    virtual QList<Style> getFavouriteStyles(const QString& featureType) = 0;
    virtual bool saveFavouriteModel(const Model& model, const QString& featureType) = 0;
    virtual bool saveFavouriteStyle(const Style& style, const QString& featureType) = 0;
    virtual bool removeFavouriteModel(const Model& model, const QString& featureType) = 0;
    virtual bool removeFavouriteStyle(const Style& style, const QString& featureType) = 0;
};

} // namespace ornivel
