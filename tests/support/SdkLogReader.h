#pragma once

#include "platform/sdk/SdkLogEntry.h"

#include <QList>
#include <QStringList>

namespace ornivel {

// Reads the SDK log back, in the order it was written. A missing file reads as no entries;
// a line that is not one whole record (cut short, edited by hand) is skipped and counted.
class SdkLogReader {
public:
    // Reads the file at once; reload() reads it again.
    explicit SdkLogReader(QString path);
    // The shared log's file.
    SdkLogReader();

    void reload();

    const QList<SdkLogEntry>& entries() const { return m_entries; }
    QList<SdkLogEntry> entries(const QString& event) const;
    // The first entry of that event, if any.
    std::optional<SdkLogEntry> first(const QString& event) const;
    // The event names, one per entry.
    QStringList events() const;
    int malformedLines() const { return m_malformed; }

private:
    QString m_path;
    QList<SdkLogEntry> m_entries;
    int m_malformed = 0;
};

} // namespace ornivel
