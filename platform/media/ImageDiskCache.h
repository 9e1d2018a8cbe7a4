#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <optional>

namespace ornivel {

// The bytes of downloaded pictures in a folder, one file per address (named by a hash of it, so
// no address can steer the path), written whole or not at all. Past the size limit the files used
// longest ago go first. Safe from any thread.
class ImageDiskCache {
public:
    ImageDiskCache(QString folder, qint64 sizeLimit);

    QString folder() const { return m_folder; }
    QString pathFor(const QString& key) const;

    std::optional<QByteArray> read(const QString& key) const;
    bool write(const QString& key, const QByteArray& bytes);
    void remove(const QString& key);
    // Removes every cached file (only the cache's own files).
    void clear();
    qint64 totalSize() const;

private:
    void trim();

    QString m_folder;
    qint64 m_limit;
    mutable QMutex m_mutex;
};

} // namespace ornivel
