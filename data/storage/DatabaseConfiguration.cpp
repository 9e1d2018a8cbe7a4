/*
 * Assembles the settings the database is opened with: file path, schema version, migration step
 * and class list. install() registers what make() builds as the store's default, so the default
 * configuration and one made for another file share the same classes and version.
 */
#include "data/storage/DatabaseConfiguration.h"

#include "data/storage/StoredFavouriteModel.h"
#include "data/storage/StoredFavouriteStyle.h"
#include "data/storage/StoredInspiration.h"
#include "data/storage/StoredNegativePromptData.h"
#include "data/storage/StoredPromptData.h"
#include "data/storage/StoredSampleAssets.h"
#include "data/storage/StoredStyle.h"
#include "data/storage/StoredTextualOnboarding.h"
#include "data/storage/StoredWhatsNewFeature.h"

namespace ornivel {

// A stored class takes part in the configuration only through its line here.
QList<ObjectSchema> DatabaseConfiguration::classes()
{
    return {
        StoredPromptData::schema(),
        StoredNegativePromptData::schema(),
        StoredFavouriteStyle::schema(),
        StoredFavouriteModel::schema(),
        StoredStyle::schema(),
        StoredInspiration::schema(),
        StoredSampleAssets::schema(),
        StoredWhatsNewFeature::schema(),
        StoredTextualOnboarding::schema(),
    };
}

ObjectStoreConfiguration DatabaseConfiguration::make(const QString& filePath)
{
    ObjectStoreConfiguration configuration;
    configuration.filePath = filePath;
    configuration.schemaVersion = schemaVersion;
    configuration.migration = &DatabaseConfiguration::migrate;
    configuration.classes = classes();
    return configuration;
}

void DatabaseConfiguration::install(const QString& filePath)
{
    ObjectStoreConfiguration::setDefaultConfiguration(make(filePath));
}

// Both arguments stay unnamed because no step depends on the old version.
void DatabaseConfiguration::migrate(WriteTransaction&, quint64)
{
}

} // namespace ornivel
