/*
 * Builds the default store location and keeps one process-wide configuration that can take its
 * place.
 */
#include "platform/objectstore/ObjectStoreConfiguration.h"

#include <QDir>
#include <QStandardPaths>

namespace ornivel {

namespace {
// Created on first use and empty until setDefaultConfiguration() fills it.
std::optional<ObjectStoreConfiguration>& installed()
{
    static std::optional<ObjectStoreConfiguration> configuration;
    return configuration;
}
} // namespace

QString ObjectStoreConfiguration::defaultDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Documents"));
}

QString ObjectStoreConfiguration::defaultFilePath()
{
    return QDir(defaultDirectory()).filePath(defaultFileName());
}

ObjectStoreConfiguration ObjectStoreConfiguration::defaultConfiguration()
{
    // Handed out as a copy, so a caller that changes the result does not alter the installed one.
    if (installed()) return *installed();
    ObjectStoreConfiguration configuration;
    configuration.filePath = defaultFilePath();
    return configuration;
}

void ObjectStoreConfiguration::setDefaultConfiguration(ObjectStoreConfiguration configuration)
{
    installed() = std::move(configuration);
}

} // namespace ornivel
