/*
 * Turns calls about favourites into single database reads and write batches. Models and styles
 * follow the same path: ofFeature() narrows a query to the feature, DatabaseCall runs it against
 * the shared database, and the stored class converts the records in both directions. Nothing is
 * cached here, so each call goes to the database anew.
 */
#include "data/storage/DatabasePersistenceImp.h"

#include "data/storage/DatabaseCall.h"
#include "data/storage/StoredFavouriteModel.h"
#include "data/storage/StoredFavouriteStyle.h"

namespace ornivel {

namespace {
// Shared by reads and removes, so both select by the same column.
ObjectQuery ofFeature(const QString& featureType)
{
    return ObjectQuery().where(QStringLiteral("featureType"), featureType);
}
} // namespace

QList<Model> DatabasePersistenceImp::getFavouriteModels(const QString& featureType)
{
    return DatabaseCall::read(ofFeature(featureType), &StoredFavouriteModel::toModel,
                              QStringLiteral("getFavouriteModels(featureType:)"));
}

QList<Style> DatabasePersistenceImp::getFavouriteStyles(const QString& featureType)
{
    return DatabaseCall::read(ofFeature(featureType), &StoredFavouriteStyle::toStyle,
                              QStringLiteral("getFavouriteStyles(featureType:)"));
}

// The stored object is built first because it ties the model to the feature, which the model alone
// does not carry into the batch.
bool DatabasePersistenceImp::saveFavouriteModel(const Model& model, const QString& featureType)
{
    const StoredFavouriteModel favourite(model, featureType);
    return DatabaseCall::write(WriteBatch().add(favourite), QStringLiteral("saveFavouriteModel(_:featureType:)"));
}

bool DatabasePersistenceImp::saveFavouriteStyle(const Style& style, const QString& featureType)
{
    const StoredFavouriteStyle favourite(style, featureType);
    return DatabaseCall::write(WriteBatch().add(favourite), QStringLiteral("saveFavouriteStyle(_:featureType:)"));
}

bool DatabasePersistenceImp::removeFavouriteModel(const Model& model, const QString& featureType)
{
    // The identity is read back from the converted object, so a model without an id matches -1.
    const StoredFavouriteModel favourite(model, featureType);
    // Both conditions are needed: the id alone would also remove the model from other features'
    // favourites. With id 7 saved twice for this feature, both copies go.
    const ObjectQuery matching =
        ofFeature(favourite.featureType).where(QStringLiteral("modelIdentifier"), favourite.modelIdentifier);
    return DatabaseCall::write(WriteBatch().removeAll<StoredFavouriteModel>(matching),
                               QStringLiteral("removeFavouriteModel(_:featureType:)"));
}

bool DatabasePersistenceImp::removeFavouriteStyle(const Style& style, const QString& featureType)
{
    const StoredFavouriteStyle favourite(style, featureType);
    // As with models, the converted object supplies the values compared, so they match what a save
    // stored.
    const ObjectQuery matching =
        ofFeature(favourite.featureType).where(QStringLiteral("styleIdentifier"), favourite.styleIdentifier);
    return DatabaseCall::write(WriteBatch().removeAll<StoredFavouriteStyle>(matching),
                               QStringLiteral("removeFavouriteStyle(_:featureType:)"));
}

} // namespace ornivel
