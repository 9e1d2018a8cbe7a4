#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ornivel::standin {

// Zip archives in memory, for the batch upscale: the uploaded archive is read entry by entry and
// the answer is written with every entry stored (pictures gain nothing from deflate).
class BatchArchive {
public:
    struct Entry {
        QString name;
        QByteArray data;
    };

    static constexpr int maxEntries = 500;
    static constexpr qint64 maxEntryBytes = qint64(64) << 20;
    static constexpr qint64 maxTotalBytes = qint64(512) << 20;

    // The file entries (folders skipped), in archive order; nothing when the bytes are not a whole,
    // readable zip or pass the caps above.
    static std::optional<QList<Entry>> read(const QByteArray& zip);
    static std::optional<QByteArray> write(const QList<Entry>& entries);
};

} // namespace ornivel::standin
