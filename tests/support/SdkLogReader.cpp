/*
 * Loads a whole log file into memory, one JSON record a line, and answers queries by event name
 * from that list. Construction and reload() share one path, which replaces the entries and the
 * count of bad lines together. Later writes to the file stay unseen until the next reload().
 */
#include "tests/support/SdkLogReader.h"

#include "platform/core/Json.h"
#include "platform/sdk/SdkLog.h"

#include <QFile>

namespace ornivel {

namespace {

// A record needs an object under "arguments" and strings under "event" and "time"; failing any of
// these gives nullopt, which reload() counts as malformed.
std::optional<SdkLogEntry> parseLine(const QByteArray& line)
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
    // Text that is not an ISO date and time parses to an invalid QDateTime, and the whole record
    // is refused.
    if (!entry.time.isValid()) return std::nullopt;
    return entry;
}

} // namespace

SdkLogReader::SdkLogReader(QString path)
    : m_path(std::move(path))
{
    reload();
}

SdkLogReader::SdkLogReader()
    : SdkLogReader(SdkLog::shared().path())
{
}

void SdkLogReader::reload()
{
    // Cleared before the file is opened, so a failed open leaves an empty reader, not the earlier
    // entries.
    m_entries.clear();
    m_malformed = 0;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray all = file.readAll();
    for (const QByteArray& line : all.split('\n')) {
        // The newline that ends the file leaves an empty last piece, which must not count as
        // malformed. A good record, an empty line and a broken line, each ended by a newline, give
        // four pieces: one entry, two skipped, one malformed.
        if (line.trimmed().isEmpty()) continue;
        if (auto entry = parseLine(line)) m_entries.append(std::move(*entry));
        else ++m_malformed;
    }
}

QList<SdkLogEntry> SdkLogReader::entries(const QString& event) const
{
    QList<SdkLogEntry> matching;
    for (const SdkLogEntry& entry : m_entries) {
        if (entry.event == event) matching.append(entry);
    }
    return matching;
}

std::optional<SdkLogEntry> SdkLogReader::first(const QString& event) const
{
    for (const SdkLogEntry& entry : m_entries) {
        if (entry.event == event) return entry;
    }
    return std::nullopt;
}

QStringList SdkLogReader::events() const
{
    // Repeated events stay repeated, so position i here matches position i in entries().
    QStringList names;
    names.reserve(m_entries.size());
    for (const SdkLogEntry& entry : m_entries) names.append(entry.event);
    return names;
}

} // namespace ornivel
