#pragma once

#include "data/storage/DatabasePersistenceProtocol.h"

namespace ornivel {

// Favourites in the on-device database (LocalStorageManager::shared()).
//
// Reads give the favourites of the feature in the order they were stored, and an empty list when
// the database cannot be opened or read. Adds store a copy without looking for an equal one.
// Removes delete every favourite of the feature with the record's id (a model without one: every
// model stored without one); removing what is not stored changes nothing and gives true. Adds and
// removes are written at once or once the database frees (reads show them meanwhile), and give
// false, with nothing changed, when the database refuses them.
class DatabasePersistenceImp : public DatabasePersistenceProtocol {
public:
    QList<Model> getFavouriteModels(const QString& featureType) override;
    QList<Style> getFavouriteStyles(const QString& featureType) override;
    bool saveFavouriteModel(const Model& model, const QString& featureType) override;
    bool saveFavouriteStyle(const Style& style, const QString& featureType) override;
    bool removeFavouriteModel(const Model& model, const QString& featureType) override;
    bool removeFavouriteStyle(const Style& style, const QString& featureType) override;
};

} // namespace ornivel
