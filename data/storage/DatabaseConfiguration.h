#pragma once

#include "platform/objectstore/ObjectStoreConfiguration.h"

namespace ornivel {

class WriteTransaction;

// The on-device database: one file in the app's documents folder, schema version 11, the nine
// stored classes. The launch sequence installs it as the default configuration before anything
// opens the database.
class DatabaseConfiguration {
public:
    static constexpr quint64 schemaVersion = 11;

    // The nine stored classes, in schema order.
    static QList<ObjectSchema> classes();
    // The configuration for a file; the default file unless told otherwise (tests pass their own).
    static ObjectStoreConfiguration make(const QString& filePath = ObjectStoreConfiguration::defaultFilePath());
    // Builds the configuration and installs it as the default. Builds values only; cannot fail.
    static void install(const QString& filePath = ObjectStoreConfiguration::defaultFilePath());

    // The migration step: older files are brought up to date by the store's own schema update
    // (missing tables and columns are added, nothing is dropped), so there is nothing to convert.
    static void migrate(WriteTransaction& transaction, quint64 oldSchemaVersion);
};

} // namespace ornivel
