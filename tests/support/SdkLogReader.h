#pragma once

#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"
#include "platform/sdk/SdkLogEntry.h"

#include <QFile>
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

// Each line of the log is one JSON record.
namespace sdklog {

inline std::optional<SdkLogEntry> parseLine(const QByteArray& line)
{
    auto parsed = json::parse(line);
    if (!parsed || !parsed.value().is_object()) return std::nullopt;
    const json::Value& object = parsed.value();
    const auto event = object.find("event");
    const auto arguments = object.find("arguments");
    const auto time = object.find("time");
    if (event == object.end() || !event->is_string()) return std::nullopt;
    if (arguments == object.end() || !arguments->is_object()) return std::nullopt;
    if (time == object.end() || !time->is_string()) return std::nullopt;

    SdkLogEntry entry;
    entry.event = QString::fromStdString(event->get<std::string>());
    entry.arguments = *arguments;
    entry.time = QDateTime::fromString(QString::fromStdString(time->get<std::string>()), Qt::ISODateWithMs);
    if (!entry.time.isValid()) return std::nullopt;
    return entry;
}

} // namespace sdklog

inline SdkLogReader::SdkLogReader(QString path)
    : m_path(std::move(path))
{
    reload();
}

inline SdkLogReader::SdkLogReader()
    : SdkLogReader(SdkLog::shared().path())
{
}

inline void SdkLogReader::reload()
{
    m_entries.clear();
    m_malformed = 0;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray all = file.readAll();
    for (const QByteArray& line : all.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        if (auto entry = sdklog::parseLine(line)) m_entries.append(std::move(*entry));
        else ++m_malformed;
    }
}

inline QList<SdkLogEntry> SdkLogReader::entries(const QString& event) const
{
    QList<SdkLogEntry> matching;
    for (const SdkLogEntry& entry : m_entries) {
        if (entry.event == event) matching.append(entry);
    }
    return matching;
}

inline std::optional<SdkLogEntry> SdkLogReader::first(const QString& event) const
{
    for (const SdkLogEntry& entry : m_entries) {
        if (entry.event == event) return entry;
    }
    return std::nullopt;
}

inline QStringList SdkLogReader::events() const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const SdkLogEntry& entry : m_entries) names.append(entry.event);
    return names;
}

} // namespace ornivel
