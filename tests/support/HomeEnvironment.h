#pragma once

#include <QByteArray>
#include <QByteArrayList>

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

} // namespace ornivel::test
