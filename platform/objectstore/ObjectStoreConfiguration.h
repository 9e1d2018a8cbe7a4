#pragma once

#include "platform/objectstore/ObjectSchema.h"

#include <QList>
#include <QString>

#include <functional>

namespace ornivel {

class WriteTransaction;

// Where a store lives and what it holds. One configuration is installed as the default at
// launch; every open that names none uses it.
struct ObjectStoreConfiguration {
    // Called inside the write transaction that brings a file of a lower schema version up to date,
    // after missing tables and columns were added and before the new version is written. Calling
    // transaction.fail() aborts the open and leaves the file as it was.
    using MigrationStep = std::function<void(WriteTransaction& transaction, quint64 oldSchemaVersion)>;

    QString filePath;
    quint64 schemaVersion = 0;
    MigrationStep migration;
    QList<ObjectSchema> classes;

    // "Documents" inside the app's data folder, and the store's own file name in it.
    static QString defaultDirectory();
    static QString defaultFileName() { return QStringLiteral("default.db"); }
    static QString defaultFilePath();

    // The installed default; before anything is installed, the default file with no classes.
    // Both are meant for the main thread, like every use of the store.
    static ObjectStoreConfiguration defaultConfiguration();
    static void setDefaultConfiguration(ObjectStoreConfiguration configuration);
};

} // namespace ornivel
