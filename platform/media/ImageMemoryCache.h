#pragma once

#include "platform/media/LoadedImage.h"

#include <QHash>
#include <QString>

#include <list>
#include <optional>

namespace ornivel {

// Decoded pictures by key, least recently used first out once their bytes pass the limit. A
// picture larger than the whole limit is not kept. Main thread only.
class ImageMemoryCache {
public:
    explicit ImageMemoryCache(qint64 costLimit) : m_limit(costLimit) {}

    std::optional<LoadedImage> find(const QString& key);
    void insert(const QString& key, const LoadedImage& image, qint64 cost);
    void remove(const QString& key);
    void clear();

    int count() const { return int(m_entries.size()); }
    qint64 totalCost() const { return m_total; }
    qint64 costLimit() const { return m_limit; }
    void setCostLimit(qint64 limit);

private:
    struct Entry {
        QString key;
        LoadedImage image;
        qint64 cost = 0;
    };
    void trim();

    qint64 m_limit;
    qint64 m_total = 0;
    std::list<Entry> m_order; // most recent first
    QHash<QString, std::list<Entry>::iterator> m_entries;
};

} // namespace ornivel
