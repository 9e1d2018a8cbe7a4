#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QProcessEnvironment>
#include <QString>

namespace ornivel::test {

// The variables that say where a user's home, data, settings, caches, pictures and runtime files
// are; pointHomeAt() puts every one under root.
inline const QByteArrayList kHomeVariables{"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_PICTURES_DIR",
                                           "XDG_RUNTIME_DIR"};

inline void pointHomeAt(const QByteArray& root)
{
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_PICTURES_DIR", root + "/Pictures");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
}

// This process's environment for a program started with its home, data, settings, caches and
// runtime files under root, and no settings file named.
inline QProcessEnvironment homeEnvironment(const QString& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ORNIVEL_SETTINGS");
    environment.insert("HOME", root);
    environment.insert("XDG_DATA_HOME", root + "/data");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_CACHE_HOME", root + "/cache");
    environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
    return environment;
}

} // namespace ornivel::test
